#pragma once

#include "dac/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;
class QSqlQuery;

namespace dac {

// What a driver plug-in does for the data-access layer. The "Ora" driver (Qt's QOCI) needs
// none; the development host database plugs in through this interface, so dac never knows
// which database engine stands behind a driver id.
struct Translation {
    // Statement text the Qt driver runs. Bind variables stay written as :NAME (any case);
    // dac turns each occurrence into a positional placeholder when it binds.
    QString sql;
    // Oracle type of each select-list item when the plug-in can tell it from the statement
    // ("NUMBER(4)", "NUMBER(10,2)", "NUMBER", "DATE", "VARCHAR2", "BLOB"), or ":NAME" when the
    // item is a bare bind variable (it then has the type the variable is bound with); empty
    // when unknown.
    QStringList columnTypes;
};

class DriverHooks {
public:
    virtual ~DriverHooks() = default;

    // Called before the physical open, with the database name and user already set: the
    // plug-in may set connect options or refuse (a missing database file, for instance).
    virtual void beforeOpen(QSqlDatabase& db) = 0;
    // Called right after the physical open, before the after-connect event. Checks the
    // login and prepares the session; throws DatabaseError to refuse the connect.
    virtual void sessionOpened(QSqlDatabase& db, const QString& userName, const QString& password) = 0;
    // Called just before the physical close.
    virtual void sessionClosing(QSqlDatabase& db) = 0;
    // Oracle text to driver text; throws DatabaseError naming an unsupported construct.
    virtual Translation translate(const QString& oracleText) = 0;
    // Declared Oracle type of result column `column` of an executed query: what the engine
    // declares for it, else the translation's hint, else "" (an expression of unknown type).
    virtual QString declaredColumnType(const QSqlQuery& query, int column, const Translation& translation) = 0;
    // A parameter value as the engine stores it (dates as text, for instance).
    virtual QVariant toDriverValue(const QVariant& value, FieldType type) = 0;
    // A fetched value as the type map's type (text back to a date-time, for instance).
    virtual QVariant fromDriverValue(const QVariant& raw, FieldType type) = 0;
};

} // namespace dac
