#include "LookupFixture.h"

#include "forms/WindowFont.h"
#include "lookup/C_PesquisaGlobal7.h"
#include "lookup/C_PesquisaGlobal7Report.h"

#include <QFontInfo>

#include <memory>

namespace {

// The lookup dialogs are drawn in the module's one window face at 8 pt, every control of them,
// as the report windows and the preview are.
using LookupFont = LookupFixture;

TEST_F(LookupFont, BothDialogsUseTheWindowFace)
{
    const std::unique_ptr<QDialog> dialogs[] = {std::make_unique<TF_PesquisaGlobal7>(connection()),
                                                std::make_unique<TF_PesquisaGlobal7Report>(connection())};
    for (const std::unique_ptr<QDialog>& dialog : dialogs) {
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        EXPECT_EQ(dialog->font().pixelSize(), forms::WindowFont::scaled(*dialog, 11)) << name.toStdString();
        QStringList others;
        for (const QWidget* control : dialog->findChildren<QWidget*>()) {
            const QString face = QFontInfo(control->font()).family();
            if (face != forms::WindowFont::family())
                others.append(
                    QStringLiteral("%1: %2").arg(QString::fromLatin1(control->metaObject()->className()), face));
        }
        EXPECT_EQ(QFontInfo(dialog->font()).family(), forms::WindowFont::family()) << name.toStdString();
        EXPECT_EQ(others, QStringList()) << name.toStdString();
    }
}

} // namespace
