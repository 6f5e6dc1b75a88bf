/*
 * Supplies the Portuguese wording for the report viewer's status line and for the print dialog, as
 * structures filled anew on each call. Markers such as %1 stay in the texts until whoever shows
 * them puts in the values, so their numbers and meaning must keep matching what the engine passes.
 * fileWrittenMessage completes one of the viewer's texts itself, which keeps the wording the same
 * in both places.
 */
#include "forms/EngineTexts.h"

#include <QDir>

namespace forms {

report::ViewerStatusTexts viewerStatusTexts()
{
    report::ViewerStatusTexts texts;
    texts.generatingPage = QStringLiteral("Gerando página %1...");
    texts.generatingForPrint = QStringLiteral("Gerando o relatório para impressão...");
    // The page number comes first and the reason second; swapping the markers would put the error
    // text where the number belongs.
    texts.failed = QStringLiteral("Erro ao gerar a página %1: %2");
    texts.noPages = QStringLiteral("O relatório não tem páginas");
    // Page 2 of 5 reads "Página 2 de 5". The cancelled variant below keeps the same two markers in
    // the same order.
    texts.page = QStringLiteral("Página %1 de %2");
    texts.pageCancelled = QStringLiteral("Página %1 de %2 (geração cancelada)");
    texts.fileWritten = QStringLiteral("Arquivo gravado em %1");
    return texts;
}

report::PrintDialogTexts printDialogTexts()
{
    report::PrintDialogTexts texts;
    texts.title = QStringLiteral("Imprimir");
    texts.printerGroup = QStringLiteral("Impressora");
    // The letter after each "&" is the Alt key of its control. The letters used in this dialog (I,
    // V, F, N, O, T, L, P, D, A, C) are all different, so each key reaches one control; a changed
    // caption should keep that.
    texts.printer = QStringLiteral("&Impressora:");
    texts.fileGroup = QStringLiteral("Arquivo");
    texts.printToFile = QStringLiteral("Imprimir em arqui&vo");
    texts.format = QStringLiteral("&Formato:");
    texts.pdfFormat = QStringLiteral("PDF");
    texts.archiveFormat = QStringLiteral("Arquivo de relatório (.raf)");
    texts.spreadsheetFormat = QStringLiteral("Planilha (XLSX)");
    texts.fileName = QStringLiteral("&Nome do arquivo:");
    texts.browse = QStringLiteral("Pr&ocurar...");
    texts.rangeGroup = QStringLiteral("Intervalo de páginas");
    texts.allPages = QStringLiteral("&Todas");
    texts.currentPage = QStringLiteral("Página atua&l (%1)");
    texts.pages = QStringLiteral("&Páginas");
    texts.fromPage = QStringLiteral("&de");
    texts.toPage = QStringLiteral("&até");
    texts.copies = QStringLiteral("&Cópias:");
    texts.ok = QStringLiteral("OK");
    texts.cancel = QStringLiteral("Cancelar");
    texts.chooseFileCaption = QStringLiteral("Imprimir em arquivo");
    texts.pdfFilter = QStringLiteral("Documento PDF (*.pdf)");
    texts.archiveFilter = QStringLiteral("Arquivo de relatório (*.raf)");
    texts.spreadsheetFilter = QStringLiteral("Planilha (*.xlsx)");
    texts.noPrinterNorFile = QStringLiteral("Nenhuma impressora está instalada e este relatório não "
                                            "permite imprimir em arquivo.");
    texts.noPrinter = QStringLiteral("Nenhuma impressora está instalada.");
    // The page count is %1 and the requested page %2: page 7 of a report with 3 pages reads "O
    // relatório tem 3 página(s); a página 7 não existe."
    texts.pageMissing = QStringLiteral("O relatório tem %1 página(s); a página %2 não existe.");
    texts.fileNameMissing = QStringLiteral("Informe o nome do arquivo.");
    texts.folderMissing = QStringLiteral("A pasta %1 não existe.");
    texts.nameIsFolder = QStringLiteral("%1 é uma pasta; informe o nome do arquivo.");
    texts.pagesStartAtOne = QStringLiteral("As páginas começam em 1; foi pedido de %1 até %2.");
    texts.firstPageAfterLast = QStringLiteral("A página inicial (%1) é maior que a final (%2).");
    texts.tooFewCopies = QStringLiteral("O número de cópias deve ser pelo menos 1; foi pedido %1.");
    texts.requestRefused = QStringLiteral("Pedido de impressão recusado: %1");
    texts.nothingToPrint = QStringLiteral("Nada a imprimir: o relatório não tem páginas.");
    // Here the page count is the last marker, unlike in pageMissing: pages 4 to 9 of a report with
    // 3 pages fill the markers as 4, 9 and 3.
    texts.pagesPastTheEnd = QStringLiteral("Foram pedidas as páginas %1 a %2, mas o relatório tem %3 página(s).");
    texts.noPrinterToPrintOn = QStringLiteral("Não é possível imprimir: nenhuma impressora está instalada; "
                                              "imprima em um arquivo PDF ou de relatório.");
    // %2 takes the whole list of installed printers as a single text.
    texts.printerNotInstalled =
        QStringLiteral("Não é possível imprimir: a impressora \"%1\" não está instalada (instaladas: %2).");
    texts.printingNotStarted = QStringLiteral("Não foi possível iniciar a impressão em %1.");
    texts.printerRefusedPage = QStringLiteral("A impressora recusou uma nova página depois da página %1.");
    texts.printingNotFinished = QStringLiteral("A impressão não terminou.");
    // In this text and the next two, %1 is the file and %2 a reason. The full stop is already
    // here, so the reason must come without one.
    texts.cannotWritePdf = QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2.");
    texts.cannotWriteArchive = QStringLiteral("Não foi possível gravar o arquivo de relatório %1: %2.");
    texts.cannotWriteSpreadsheet = QStringLiteral("Não foi possível gravar a planilha %1: %2.");
    // From here on the texts are reasons, written in lower case and without a full stop to fit
    // after a colon. With becauseDiskFull, the PDF text ends in ": o disco está cheio."
    texts.noSpreadsheet = QStringLiteral("este relatório não pode ser gravado como planilha");
    texts.becauseFolderMissing = QStringLiteral("a pasta %1 não existe");
    texts.becauseIsFolder = QStringLiteral("é uma pasta");
    texts.becauseNoPermission = QStringLiteral("não há permissão para gravá-lo");
    texts.becauseDiskFull = QStringLiteral("o disco está cheio");
    texts.becauseTooLarge = QStringLiteral("o arquivo é grande demais para o disco");
    texts.becauseNotAFile = QStringLiteral("não é um arquivo comum (é um pipe ou dispositivo), e o arquivo de "
                                           "relatório grava o número de páginas por último");
    texts.becauseNoPages = QStringLiteral("o relatório não tem páginas");
    // The only reason with a marker for the system's own error text, which is inserted as it
    // comes.
    texts.becauseSystem = QStringLiteral("erro do sistema: %1");
    return texts;
}

QString fileWrittenMessage(const QString& filePath)
{
    // The path is shown with the platform's separators, so on Windows "C:/rel/a.pdf" gives
    // "Arquivo gravado em C:\rel\a.pdf". A single arg() call fills the text, so a "%1" inside the
    // file name stays as it is.
    return viewerStatusTexts().fileWritten.arg(QDir::toNativeSeparators(filePath));
}

} // namespace forms
