/*
 * Builds one host database with its fixed master rows, then lets a test add its own rows and read
 * back what the report's queries give. Rows are written through the admin connection, while the
 * results are read through a separate user session. The builders chain by id: an order leads to
 * lots and receivings, a lot and a receiving to corral items and permits, a permit to animals, and
 * an animal to its history. Ids come from counters in the fixture, so the tables filled through
 * next() should get rows from these builders alone. The free functions at the end turn query
 * results into maps that a test can compare.
 */
#include "R01HostFixture.h"

#include "dac/Field.h"
#include "data/ConnectionText.h"
#include "data/DeploymentSettings.h"
#include "hostdb/host/HostDb.h"
#include "hostdb/host/HostDatabase.h"

#include <QFile>
#include <QSettings>

#include <stdexcept>

namespace {

const QString kPassword = QStringLiteral("senha-do-teste");
const QString kRolePassword = QStringLiteral("PAPELDETESTE42");

} // namespace

QString R01HostFixture::userName()
{
    return QStringLiteral("OPERADOR");
}

QString R01HostFixture::password()
{
    return kPassword;
}

QString R01HostFixture::rolePassword()
{
    return kRolePassword;
}

// Stores the same path, user and passwords that openSession() uses, so a program started with this
// file reaches the same database. An existing file at `path` keeps whatever other keys it has.
void R01HostFixture::writeSettingsFile(const QString& path) const
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QLatin1String(data::DeploymentSettings::kGroup));
    settings.setValue(QLatin1String(data::DeploymentSettings::kDriverKey), QStringLiteral("SQLite"));
    settings.setValue(QLatin1String(data::DeploymentSettings::kDatabaseKey), path_);
    settings.setValue(QLatin1String(data::DeploymentSettings::kUserNameKey), userName());
    settings.setValue(QLatin1String(data::DeploymentSettings::kPasswordKey), kPassword);
    settings.setValue(QLatin1String(data::DeploymentSettings::kRolePasswordKey), kRolePassword);
    settings.endGroup();
    // Forces the write now, so that status() below covers it and the file exists before its
    // permissions change.
    settings.sync();
    // Private, as a deployment keeps it: the reader warns about a file of passwords others may read.
    if (settings.status() != QSettings::NoError || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error("cannot write the settings file " + path.toStdString());
}

// The steps depend on each other: the folder must exist before the database file, the file before
// the admin connection, and the connection before the master rows. The user session opens last,
// when all the shared rows are in place.
R01HostFixture::R01HostFixture()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for the host database");
    path_ = dir_.filePath(QStringLiteral("host.db"));
    hostdb::HostDatabaseOptions options;
    options.passwordIterations = 1;
    hostdb::createHostDatabase(path_, {hostdb::HostAccount{userName(), kPassword, true, {}}}, kRolePassword, options);
    admin_ = std::make_unique<hostdb::HostAdminConnection>(path_);

    auto& a = *admin_;
    a.insert(QStringLiteral("DUVRA_FIS.EMPRESA"),
             {{"CODIGO_EMPRESA", kCompany},
              {"RAZAO_SOCIAL", "Frigorífico Alfa"},
              {"SIF", "1234"},
              {"CIDADE", "Campo Grande"},
              {"UF", "MS"}});
    a.insert(QStringLiteral("DUVRA_FIS.EMPRESA"),
             {{"CODIGO_EMPRESA", kOtherCompany},
              {"RAZAO_SOCIAL", "Frigorífico Beta"},
              {"SIF", "5678"},
              {"CIDADE", "Dourados"},
              {"UF", "MS"}});
    a.insert(QStringLiteral("DUVRA_PCP.LINHA_PRODUCAO"),
             {{"ID_LINHA_PRODUCAO", kLine},
              {"CODIGO_EMPRESA", kCompany},
              {"DESCRICAO", "Bovinos"},
              {"ATIVA", 1},
              {"TIPO_PROCESSO", "M"}});
    a.insert(QStringLiteral("DUVRA_PCP.LINHA_PRODUCAO"),
             {{"ID_LINHA_PRODUCAO", kOtherLine},
              {"CODIGO_EMPRESA", kOtherCompany},
              {"DESCRICAO", "Abate"},
              {"ATIVA", 1},
              {"TIPO_PROCESSO", "M"}});

    struct Destino {
        int id;
        const char* sigla;
        const char* descricao;
        // QVariant rather than a plain type, so that a row can hold no value here; the last two
        // destinations use this for the missing priority and the missing classification.
        QVariant prioridade;
        QVariant classificacao;
    };
    // Ids and priorities agree for the first five rows and then part: id 6 has no priority and id
    // 7 has priority 6. A test must therefore not take one for the other.
    const Destino destinos[] = {
        {kDestinoUE, "UE", "União Europeia", 1, "SISBOV"},
        {kDestinoChina, "CHN", "China", 2, "SISBOV"},
        {kDestinoEua, "EUA", "Estados Unidos", 3, "SISBOV"},
        {kDestinoMercadoInterno, "MI", "Mercado Interno", 4, "NENHUMA"},
        {kDestinoHilton, "HIL", "Cota Hilton", 5, "SISBOV"},
        {kDestinoSemPrioridade, "SP", "Sem prioridade", QVariant(), "SISBOV"},
        {kDestinoSemRastreio, "NR", "Não rastreado", 6, QVariant()},
    };
    for (const Destino& d : destinos)
        a.insert(QStringLiteral("DUVRA_PEC.DESTINO_ABATE"),
                 {{"ID_DESTINO_ABATE", d.id},
                  {"SIGLA", d.sigla},
                  {"DESCRICAO", d.descricao},
                  {"PRIORIDADE", d.prioridade},
                  {"CLASSIFICACAO_RASTREABILIDADE", d.classificacao}});

    a.insert(QStringLiteral("DUVRA_PEC.ESPECIE_GADO"),
             {{"ID_ESPECIE_GADO", kMacho}, {"DESCRICAO", "Boi"}, {"SEXO", "M"}});
    a.insert(QStringLiteral("DUVRA_PEC.ESPECIE_GADO"),
             {{"ID_ESPECIE_GADO", kFemea}, {"DESCRICAO", "Vaca"}, {"SEXO", "F"}});
    // The next three rows form a chain that leads from the farm to its city: the farm's CEP
    // 79000000 matches the CEP row, whose CODIGO_CIDADE 1 matches Campo Grande in MS. Changing one
    // of these values breaks the link.
    a.insert(QStringLiteral("DUVRA_FIN.CIDADE"), {{"ID_CIDADE", 1}, {"DESCRICAO", "Campo Grande"}, {"UF", "MS"}});
    a.insert(QStringLiteral("DUVRA_FIN.CEP"), {{"CEP", "79000000"}, {"CODIGO_CIDADE", 1}});
    a.insert(QStringLiteral("DUVRA_PEC.PROPRIEDADE_RURAL"),
             {{"ID_PROPRIEDADE_RURAL", kFarm}, {"DESCRICAO", "Fazenda Boa Vista"}, {"CEP", "79000000"}});

    struct Motivo {
        const char* sigla;
        int codigo;
        const char* descricao;
        int visivel;
    };
    // Both values of VISIB_CURRAL occur, two reasons with each. The codes 10 to 40 do not overlap
    // the sanitary reasons' ids 50 and 60 below, so a value from one table cannot pass for one
    // from the other.
    const Motivo motivos[] = {
        {"SB", 10, "Sem brinco", 0},
        {"DOC", 20, "Documentação irregular", 1},
        {"LES", 30, "Lesão", 1},
        {"OCU", 40, "Não visível no curral", 0},
    };
    for (const Motivo& m : motivos)
        a.insert(QStringLiteral("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO"),
                 {{"SIGLA", m.sigla}, {"CODIGO", m.codigo}, {"DESCRICAO", m.descricao}, {"VISIB_CURRAL", m.visivel}});
    a.insert(QStringLiteral("DUVRA_PEC.MOTIVO_ABATE_SANITARIO"),
             {{"ID_MOTIVO_ABATE_SANITARIO", 50}, {"DESCRICAO", "Fratura"}});
    a.insert(QStringLiteral("DUVRA_PEC.MOTIVO_ABATE_SANITARIO"),
             {{"ID_MOTIVO_ABATE_SANITARIO", 60}, {"DESCRICAO", "Tuberculose"}});

    library_ = openSession();
}

// Gives the new session its login twice, once as deployment settings and once as connection text,
// and both must name the same database and user. The caller owns the result and should drop it
// before the fixture goes, since the database file lies in the fixture's folder. Company 1 in the
// text is kCompany.
std::unique_ptr<TGlobal_Library> R01HostFixture::openSession() const
{
    hostdb::registerDriver();
    auto library = std::make_unique<TGlobal_Library>(
        data::DeploymentSettings::fromValues(QStringLiteral("SQLite"), path_, userName(), kPassword, kRolePassword));
    // The three-argument arg() fills all the places in one pass, so a '%1' inside the path or
    // password would not be replaced again.
    library->Conecta(data::ConnectionText(QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n"
                                                         "DEFAULT COMPANY=1\r\n")
                                              .arg(path_, userName(), kPassword)));
    return library;
}

// Closes the user session first, then the admin connection. Both are gone before dir_, which is
// destroyed after this body, removes the folder with the database file.
R01HostFixture::~R01HostFixture()
{
    library_.reset();
    admin_.reset();
}

// A key not seen before starts at 0, so its first id is 1. The key is a label of the counter and
// need not be the table's full name, but two builders sharing one would share its numbering.
// Counters are independent: the first order and the first lot both get id 1.
int R01HostFixture::next(const char* table)
{
    return ++ids_[QString::fromLatin1(table)];
}

// The id returned can serve as the owner or assessor of addOrder() and as the raiser of addLot().
int R01HostFixture::addEntity(const QString& name)
{
    const int id = next("ENTIDADE");
    admin_->insert(QStringLiteral("DUVRA_VEN.ENTIDADE"), {{"ID_ENTIDADE", id}, {"NOME", name}});
    return id;
}

int R01HostFixture::addOrder(double line, QVariant owner, QVariant assessor)
{
    const int id = next("ORDEM");
    const double company = line == kOtherLine ? kOtherCompany : kCompany;
    admin_->insert(QStringLiteral("DUVRA_PEC.ORDEM_COMPRA_GADO"),
                   {{"ID_ORDEM_COMPRA_GADO", id},
                    {"CODIGO_EMPRESA", company},
                    {"ID_LINHA_PRODUCAO", line},
                    {"ID_ENTIDADE_PROPRIETARIO", owner},
                    {"ID_ENTIDADE_ACESSOR", assessor},
                    {"ID_PROPRIEDADE_RURAL", kFarm}});
    return id;
}

int R01HostFixture::addLot(int order, int sequencia, int destination, const QDate& day, QVariant raiser)
{
    const int id = next("LOTE");
    admin_->insert(QStringLiteral("DUVRA_PEC.LOTE_ABATE"),
                   {{"ID_LOTE_ABATE", id},
                    {"ID_ORDEM_COMPRA_GADO", order},
                    {"DATA", day},
                    {"SEQUENCIA", sequencia},
                    {"ID_DESTINO_ABATE", destination},
                    {"ID_ENTIDADE_PECUARISTA", raiser}});
    return id;
}

int R01HostFixture::addReceiving(int order, const QDateTime& arrival, const QString& plate, const QString& plateState,
                                 int farm)
{
    const int id = next("RECEBIMENTO");
    admin_->insert(QStringLiteral("DUVRA_PEC.RECEBIMENTO_GADO"),
                   {{"ID_RECEBIMENTO_GADO", id},
                    {"ID_ORDEM_COMPRA_GADO", order},
                    {"ID_PROPRIEDADE_RURAL", farm},
                    {"DATA_CHEGADA", arrival},
                    {"PLACA_CAMINHAO", plate},
                    {"UF_PLACA", plateState}});
    return id;
}

// Writes two rows, the received item and its link to the lot, and returns the item's id, not the
// link's. The item holds the sum and the link the parts: 10 normal, 2 rejected, 1 emergency and 1
// dead give an item of 14.
int R01HostFixture::addCorralItem(int receiving, int lot, int species, int normal, int rejected, int emergency,
                                  int dead, const QString& situacao, const QString& corral)
{
    const int item = next("ITEM");
    admin_->insert(QStringLiteral("DUVRA_PEC.ITEM_RECEBIMENTO_GADO"),
                   {{"ID_ITEM_RECEBIMENTO_GADO", item},
                    {"ID_RECEBIMENTO_GADO", receiving},
                    {"ID_ESPECIE_GADO", species},
                    {"QUANTIDADE", normal + rejected + emergency + dead}});
    const int link = next("CURRAL");
    admin_->insert(QStringLiteral("DUVRA_PEC.LOTE_ABATE_CURRAL"),
                   {{"ID_LOTE_ABATE_CURRAL", link},
                    {"ID_LOTE_ABATE", lot},
                    {"ID_ITEM_RECEBIMENTO_GADO", item},
                    {"CURRAL", corral},
                    {"SITUACAO", situacao},
                    {"QUANTIDADE", normal},
                    {"QUANTIDADE_REJEITADO", rejected},
                    {"QUANTIDADE_EMERGENCIA", emergency},
                    {"QUANTIDADE_MORTO", dead}});
    return item;
}

// Reads the private fields of Permit as its friend. Permit(r, lot, 7).disqualified("DOC").bands(3,
// 2) stores number 7, DESCLASSIFICADO 1 with reason DOC, and bands 3 and 2; without the chained
// calls the permit has series A, DESCLASSIFICADO 0, a null reason and zero bands.
int R01HostFixture::addPermit(const Permit& permit)
{
    const int id = next("GTA");
    admin_->insert(QStringLiteral("DUVRA_PEC.GTA"),
                   {{"ID_GTA", id},
                    {"ID_RECEBIMENTO_GADO", permit.receiving_},
                    {"ID_LOTE_ABATE", permit.lot_},
                    {"NUMERO_GTA", permit.numero_},
                    {"SERIE", permit.serie_},
                    {"DESCLASSIFICADO", permit.desclassificado_},
                    {"MOTIVO_DESCLASSIFICACAO", permit.motivo_},
                    {"FAIXA1_M", permit.bandMales_},
                    {"FAIXA1_F", permit.bandFemales_}});
    return id;
}

int R01HostFixture::addAnimal(int permit, const QString& sexo, const QVariant& destination, int desclassificado,
                              const QString& motivo)
{
    const int id = next("DIA");
    admin_->insert(QStringLiteral("DUVRA_PEC.DIA"),
                   {{"ID_DIA", id},
                    {"ID_GTA", permit},
                    {"SEXO", sexo},
                    {"DESCLASSIFICADO", desclassificado},
                    {"MOTIVO_DESCLASSIFICACAO", motivo}});
    // The animal's own row has no destination column here, so the value goes into a history row
    // with a null reason. Without a destination no history row is made.
    if (!destination.isNull())
        addAnimalHistory(id, {}, destination);
    return id;
}

// The date is tied to kDay, not to the lot's day: 2025-03-13 at 08:00. Several rows for one animal
// therefore share the same time and differ in order by their id alone.
void R01HostFixture::addAnimalHistory(int animal, const QString& motivo, QVariant destination)
{
    const int id = next("HISTORICO_DIA");
    admin_->insert(QStringLiteral("DUVRA_PEC.HISTORICO_ANOMALIA_DIA"),
                   {{"ID_HISTORICO_ANOMALIA_DIA", id},
                    {"ID_DIA", animal},
                    {"MOTIVO_DESCLASSIFICACAO", motivo},
                    {"PROCEDENCIA", destination},
                    {"DATA_OCORRENCIA", QDateTime(kDay.addDays(-1), QTime(8, 0))}});
}

// Works like addAnimalHistory() but at 09:00, so a permit's row is one hour later than an
// animal's.
void R01HostFixture::addPermitHistory(int permit, const QString& motivo, QVariant destination)
{
    const int id = next("HISTORICO_GTA");
    admin_->insert(QStringLiteral("DUVRA_PEC.HISTORICO_ANOMALIA_GTA"),
                   {{"ID_HISTORICO_ANOMALIA_GTA", id},
                    {"ID_GTA", permit},
                    {"MOTIVO_DESCLASSIFICACAO", motivo},
                    {"PROCEDENCIA", destination},
                    {"DATA_OCORRENCIA", QDateTime(kDay.addDays(-1), QTime(9, 0))}});
}

// `procedenciaCurral` has no default, so a test for a record without one has to pass an empty
// QVariant.
void R01HostFixture::addSlaughterRecord(int lot, QVariant procedenciaCurral)
{
    const int id = next("REGISTRO");
    admin_->insert(QStringLiteral("DUVRA_PEC.REGISTRO_ABATE"),
                   {{"ID_REGISTRO_ABATE", id}, {"ID_LOTE_ABATE", lot}, {"PROCEDENCIA_CURRAL", procedenciaCurral}});
}

// To match a master row, `motivo` must be 50 or 60, the two sanitary reasons the constructor
// inserts.
void R01HostFixture::addSanitarySlaughter(int lot, int motivo)
{
    const int id = next("SANITARIO");
    admin_->insert(QStringLiteral("DUVRA_PEC.ABATE_SANITARIO"),
                   {{"ID_ABATE_SANITARIO", id}, {"ID_LOTE_ABATE", lot}, {"ID_MOTIVO_ABATE_SANITARIO", motivo}});
}

// The constructor adds no PARAMETROS row, so a company has none until this call. It inserts and
// does not update, so call it once per company.
void R01HostFixture::setEmissionDate(double company, QVariant value)
{
    admin_->insert(QStringLiteral("DUVRA_PEC.PARAMETROS"),
                   {{"CODIGO_EMPRESA", company}, {"DATA_EMISSAO_RELATORIO", value}});
}

r01::R01RunParameters R01HostFixture::run(double mode, const QDate& day, double line)
{
    // The struct takes line, day, mode, the reverse of this method's order. Line and mode are both
    // double, so swapping them would still compile.
    return r01::R01RunParameters{line, day, mode};
}

std::vector<R01Row> fetchRows(dac::Query& query)
{
    std::vector<R01Row> rows;
    // Goes back to the first row, so the result does not depend on where the caller left the
    // cursor; afterwards the query stands at its end.
    for (query.first(); !query.eof(); query.next()) {
        R01Row row;
        for (int i = 0; i < query.fieldCount(); ++i) {
            const QString name = query.fieldName(i).toUpper();
            // insert() replaces an existing key, so without this test the last of two columns with
            // the same name would win.
            if (!row.contains(name))
                row.insert(name, query.field(i).value());
        }
        rows.push_back(row);
    }
    return rows;
}

// Reads through the library's own connection, not the admin's, because the rows wanted are those
// its session sees.
std::map<QString, double> scratchListTotals(TGlobal_Library& library)
{
    dac::Query query(library.DBXConnection);
    query.setSql(QStringLiteral("SELECT CARACTER, NUMERO FROM DUVRA.CLAUSULA_IN WHERE CHAVE = 4"));
    query.open();
    std::map<QString, double> totals;
    for (; !query.eof(); query.next())
        totals[query.field(0).asString()] += query.field(1).asDouble();
    return totals;
}

std::map<QString, double> habilitationLegend(r01::R01ReportData& data)
{
    // Must come before the fetch below, which reads the query this call opens. Line and day are
    // fixed, so rows a test adds for another line or day are outside what it asks for.
    data.openLegends(R01HostFixture::kLine, R01HostFixture::kDay);
    std::map<QString, double> totals;
    for (const R01Row& row : fetchRows(data.qLegendaHabilitacoes))
        totals[row.value(QStringLiteral("SIGLA")).toString()] += row.value(QStringLiteral("QTDE")).toDouble();
    return totals;
}
