#include "report/document/FontResolver.h"

#include <QFontInfo>
#include <QMutex>
#include <QMutexLocker>

namespace report {

namespace {

QHash<QString, QString>& familyCache()
{
    static QHash<QString, QString> cache;
    return cache;
}

QMutex& familyCacheMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

QString FontResolver::resolvedFamily(const QString& face)
{
    QMutexLocker lock(&familyCacheMutex());
    auto it = familyCache().constFind(face);
    if (it != familyCache().constEnd())
        return *it;
    QFont probe(face);
    probe.setStyleHint(QFont::SansSerif);
    const QString family = QFontInfo(probe).family();
    familyCache().insert(face, family);
    return family;
}

QFont FontResolver::font(const FontSpec& spec, double pointSize)
{
    QFont font(resolvedFamily(spec.family));
    font.setPointSizeF(pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Unkerned text is as wide as the sum of its characters, which is what lets TextMeasurer
    // measure most lines without shaping them.
    font.setKerning(false);
    return font;
}

} // namespace report
