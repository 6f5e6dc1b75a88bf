#pragma once

#include "report/document/Document.h"
#include "report/pipeline/MemoryPipeline.h"
#include "reports/r01/R01Layout.h"
#include "reports/r01/R01Version.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace layouttest {

// Page coordinates are from the paper's corner; layout x from the left margin.
constexpr double kMargin = 6.35;

// One receiving row as a test needs it; the other columns get plausible fixed values.
struct Receiving {
    int lot; // SEQUENCIA_QUEBRA, printed as SEQUENCIA
    double boi;
    double vaca;
    QString gta = QStringLiteral("GTA-1");
    QString pecuarista = QStringLiteral("João Pereira");
    QString sigla = QStringLiteral("UE");
    QString motivoNc = QStringLiteral(" ");
    QString placa = QStringLiteral("ABC1234-MS");
    QString curral = QStringLiteral("C1");
    QVariant chegada = QDateTime(QDate(2025, 3, 13), QTime(18, 30)); // DATA_CHEGADA
    QString propriedade = QStringLiteral("Fazenda Boa Vista");
    QString cidade = QStringLiteral("Campo Grande-MS");
};

// The receiving query's columns of the version, in its order, filled from the rows.
std::unique_ptr<report::MemoryPipeline> receivingRows(r01::R01Version version, const std::vector<Receiving>& rows);

struct Habilitacao {
    double prioridade;
    QString sigla;
    QString descricao;
    double qtde;
};
std::unique_ptr<report::MemoryPipeline> habilitacaoRows(const std::vector<Habilitacao>& rows);

struct Motivo {
    double motivo;
    QString descricao;
    double qtde;
};
std::unique_ptr<report::MemoryPipeline> motivoRows(const std::vector<Motivo>& rows);
// One more row of a rejection-reason pipeline, as a refill of the legend query brings it.
void addMotivo(report::MemoryPipeline& pipeline, const Motivo& row);

// A layout with its three pipelines.
struct LayoutRun {
    LayoutRun(r01::R01Version version, const std::vector<Receiving>& rows,
              const std::vector<Habilitacao>& habilitacoes = {}, const std::vector<Motivo>& motivos = {});

    std::shared_ptr<report::Document> generate();

    std::unique_ptr<report::MemoryPipeline> receiving;
    std::unique_ptr<report::MemoryPipeline> habilitacoes;
    std::unique_ptr<report::MemoryPipeline> motivos;
    r01::R01Layout layout;
};

std::vector<const report::TextPrimitive*> texts(const report::Page& page);
std::vector<const report::TextPrimitive*> findTexts(const report::Page& page, const QString& text);
const report::TextPrimitive* findText(const report::Page& page, const QString& text);
int countOf(const report::Document& document, const QString& text);
// Texts in a font of that size and weight, top to bottom, left to right.
QStringList textsInFont(const report::Page& page, double pointSize, bool bold);
// Vertical lines drawn at page x (within 0.001 mm).
std::vector<const report::LinePrimitive*> verticalLinesAt(const report::Page& page, double x);
std::vector<const report::RectPrimitive*> rectsFilled(const report::Page& page, const QColor& fill);

// The workstation's locale for one scope, as LANG would set it.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale saved_;
};

// Numbers and dates print the same on every machine.
class CLocaleScope : public LocaleScope {
public:
    CLocaleScope() : LocaleScope(QLocale::c()) {}
};

} // namespace layouttest
