#pragma once

#include "hostdb/translator/Catalog.h"

#include <QHash>
#include <QString>

namespace hostdb::test {

// Declared types by "TABLE/COLUMN", for the translator's type hints without a host database.
class FixedCatalog : public Catalog {
public:
    explicit FixedCatalog(QHash<QString, QString> types) : types_(std::move(types)) {}

    QString columnType(const QString& table, const QString& column) const override
    {
        return types_.value(table + u'/' + column);
    }

private:
    QHash<QString, QString> types_;
};

// A few host columns with their declared types.
inline const FixedCatalog& hostCatalog()
{
    static const FixedCatalog catalog({
        {QStringLiteral("DUVRA_PEC.LOTE_ABATE/ID_LOTE_ABATE"), QStringLiteral("NUMBER(10)")},
        {QStringLiteral("DUVRA_PEC.LOTE_ABATE/SEQUENCIA"), QStringLiteral("NUMBER(4)")},
        {QStringLiteral("DUVRA_PEC.LOTE_ABATE/DATA"), QStringLiteral("DATE")},
        {QStringLiteral("DUVRA_PEC.LOTE_ABATE/PESO"), QStringLiteral("NUMBER(10,2)")},
        {QStringLiteral("DUVRA_PEC.DESTINO_ABATE/SIGLA"), QStringLiteral("VARCHAR2(10)")},
    });
    return catalog;
}

} // namespace hostdb::test
