#include "reports/r01/R01StatementText.h"

#include <QString>

namespace r01 {

QStringList statementLines(const char* utf8Text)
{
    QString text = QString::fromUtf8(utf8Text);
    if (text.startsWith(u'\n'))
        text.remove(0, 1);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

} // namespace r01
