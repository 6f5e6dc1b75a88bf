#pragma once

#include "reports/r01/CsvRows.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace r01 {

// The two legends of an R01 report in CSV, as `r01 rows --legends` prints them after the
// receiving rows: a line "# Habilitações" followed by the habilitation legend
// (PRIORIDADE,SIGLA,DESCRICAO,QTDE) and a line "# Motivos de Desclassificação" followed by the
// rejection-reason legend (MOTIVO,DESCRICAO,QTDE), each in the CSV form of CsvRows. The "# "
// of a naming line may be left out. What stands before the first naming line (the receiving
// rows) is not part of the legends; blank lines around sections are ignored, and a section
// with no lines after its name is a legend without rows.
class CsvLegends {
public:
    static inline const QString kHabilitacoesSection = QStringLiteral("Habilitações");
    static inline const QString kMotivosSection = QStringLiteral("Motivos de Desclassificação");

    // Throws report::ReportError when a section is missing or given twice, or when a section's
    // rows are not well formed.
    static CsvLegends fromText(const QString& name, const QString& text);
    // Reads the file a line at a time (UTF-8), keeping only the sections' lines.
    static CsvLegends fromFile(const QString& fileName);
    // Both legends without rows.
    static CsvLegends empty();

    // The text before the first naming line: the receiving rows of a `r01 rows --legends` file,
    // or the whole text when it names no legend.
    static QString textBeforeLegends(const QString& text);
    // Whether a line (without its line end) names a section: where the receiving rows end.
    static bool isSectionLine(QStringView line);

    CsvRows& habilitacoes() { return habilitacoes_; }
    CsvRows& motivos() { return motivos_; }

private:
    static CsvLegends fromLines(const QString& name, const std::function<bool(QString& line)>& nextLine);
    CsvLegends(CsvRows habilitacoes, CsvRows motivos)
        : habilitacoes_(std::move(habilitacoes))
        , motivos_(std::move(motivos))
    {}

    CsvRows habilitacoes_;
    CsvRows motivos_;
};

} // namespace r01
