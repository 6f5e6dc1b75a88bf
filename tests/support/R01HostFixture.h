#pragma once

#include "data/U_Global_Library.h"
#include "hostdb/host/HostAdminConnection.h"
#include "reports/r01/R01ReportData.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <map>
#include <memory>
#include <vector>

// A small host database for one test: the master rows every case shares (two companies, their
// lines, destinations, species, a farm in a city, reasons) and builders for the rows a case
// needs. Rows go in through the admin connection; the report runs through a data module logged
// in as an ordinary user, as in production.
class R01HostFixture {
public:
    static constexpr double kCompany = 1;
    static constexpr double kOtherCompany = 2;
    static constexpr double kLine = 10; // company 1, active, slaughter
    static constexpr double kOtherLine = 20; // company 2, active, slaughter
    static inline const QDate kDay{2025, 3, 14};

    // Destinations, in priority order; kDestinoSemPrioridade has none, kDestinoSemRastreio no
    // traceability classification.
    static constexpr int kDestinoUE = 1;
    static constexpr int kDestinoChina = 2;
    static constexpr int kDestinoEua = 3;
    static constexpr int kDestinoMercadoInterno = 4;
    static constexpr int kDestinoHilton = 5;
    static constexpr int kDestinoSemPrioridade = 6;
    static constexpr int kDestinoSemRastreio = 7;

    static constexpr int kMacho = 1; // species of sex 'M'
    static constexpr int kFemea = 2; // species of sex 'F'

    static constexpr int kFarm = 1; // in "Campo Grande"-"MS"

    R01HostFixture();
    ~R01HostFixture();

    hostdb::HostAdminConnection& admin() { return *admin_; }
    TGlobal_Library& library() { return *library_; }
    // Another session on the same host database, as a second user of the plant opens one.
    std::unique_ptr<TGlobal_Library> openSession() const;
    const QString& path() const { return path_; }
    static QString userName();
    static QString password();
    static QString rolePassword();
    // Writes a deployment settings file that connects to this host database as userName().
    void writeSettingsFile(const QString& path) const;

    // --- builders; each returns the new row's id ---------------------------------------------
    int addOrder(double line = kLine, QVariant owner = {}, QVariant assessor = {});
    int addEntity(const QString& name);
    int addLot(int order, int sequencia, int destination = kDestinoUE, const QDate& day = kDay, QVariant raiser = {});
    int addReceiving(int order, const QDateTime& arrival, const QString& plate = QStringLiteral("ABC1234"),
                     const QString& plateState = QStringLiteral("MS"), int farm = kFarm);
    // One received item of a species, linked to a lot's corral with the four quantities.
    int addCorralItem(int receiving, int lot, int species, int normal, int rejected = 0, int emergency = 0,
                      int dead = 0, const QString& situacao = QStringLiteral("C"),
                      const QString& corral = QStringLiteral("1"));
    // A transport permit of a receiving, on a lot (or none), with its number; disqualified
    // and band counts (FAIXA1_M, FAIXA1_F) are set by the chained calls.
    class Permit {
    public:
        Permit(int receiving, QVariant lot, qint64 numero)
            : receiving_(receiving)
            , lot_(std::move(lot))
            , numero_(numero)
        {}
        Permit& disqualified(const QString& motivo)
        {
            desclassificado_ = 1;
            motivo_ = motivo;
            return *this;
        }
        Permit& bands(int males, int females)
        {
            bandMales_ = males;
            bandFemales_ = females;
            return *this;
        }
        Permit& serie(const QString& serie)
        {
            serie_ = serie;
            return *this;
        }

    private:
        friend class R01HostFixture;
        int receiving_;
        QVariant lot_;
        qint64 numero_;
        QString serie_ = QStringLiteral("A");
        int desclassificado_ = 0;
        QString motivo_;
        int bandMales_ = 0;
        int bandFemales_ = 0;
    };
    int addPermit(const Permit& permit);
    // An identified animal; `destination` (when set) becomes its anomaly history's destination.
    int addAnimal(int permit, const QString& sexo, const QVariant& destination = {}, int desclassificado = 0,
                  const QString& motivo = {});
    void addAnimalHistory(int animal, const QString& motivo, QVariant destination = {});
    void addPermitHistory(int permit, const QString& motivo, QVariant destination = {});
    void addSlaughterRecord(int lot, QVariant procedenciaCurral);
    void addSanitarySlaughter(int lot, int motivo);
    void setEmissionDate(double company, QVariant value);

    // --- running the report -----------------------------------------------------------------
    static r01::R01RunParameters run(double mode, const QDate& day = kDay, double line = kLine);

private:
    int next(const char* table);

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<hostdb::HostAdminConnection> admin_;
    std::unique_ptr<TGlobal_Library> library_;
    std::map<QString, int> ids_;
};

// One fetched row, by upper-case column name; a repeated name keeps its first value.
using R01Row = QVariantMap;
std::vector<R01Row> fetchRows(dac::Query& query);

// The key 4 rows of the scratch list as the library's session sees them: NUMERO summed per
// CARACTER.
std::map<QString, double> scratchListTotals(TGlobal_Library& library);

// The habilitation legend of the fixture's line and day as `data` opens it: QTDE summed per
// SIGLA.
std::map<QString, double> habilitationLegend(r01::R01ReportData& data);
