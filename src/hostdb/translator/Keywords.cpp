/*
 * Sorts words into the groups that decide how a parser may read them: reserved words, words that
 * end an item, words that open a PL/SQL statement, and pseudo-columns. Each test looks the word up
 * in a fixed set that is built on first use and shared by later calls. `endsItem` builds on
 * `isReservedWord`, while the other tests stand alone, and a word may be in several sets. The
 * lookups are exact, so unquoted words must arrive in upper case: select in lower case is in none
 * of them.
 */
#include "hostdb/translator/Keywords.h"

#include <QSet>

namespace hostdb::oracle {

bool isReservedWord(const QString& word)
{
    // The last three words, CASE, WHEN and END, stand outside the alphabetical order. They are
    // needed for expressions such as CASE WHEN a THEN b END, where END after b would otherwise
    // pass for an ordinary name.
    static const QSet<QString> words{
        QStringLiteral("ACCESS"),     QStringLiteral("ADD"),        QStringLiteral("ALL"),
        QStringLiteral("ALTER"),      QStringLiteral("AND"),        QStringLiteral("ANY"),
        QStringLiteral("AS"),         QStringLiteral("ASC"),        QStringLiteral("AUDIT"),
        QStringLiteral("BETWEEN"),    QStringLiteral("BY"),         QStringLiteral("CHAR"),
        QStringLiteral("CHECK"),      QStringLiteral("CLUSTER"),    QStringLiteral("COLUMN"),
        QStringLiteral("COMMENT"),    QStringLiteral("COMPRESS"),   QStringLiteral("CONNECT"),
        QStringLiteral("CREATE"),     QStringLiteral("CURRENT"),    QStringLiteral("DATE"),
        QStringLiteral("DECIMAL"),    QStringLiteral("DEFAULT"),    QStringLiteral("DELETE"),
        QStringLiteral("DESC"),       QStringLiteral("DISTINCT"),   QStringLiteral("DROP"),
        QStringLiteral("ELSE"),       QStringLiteral("EXCLUSIVE"),  QStringLiteral("EXISTS"),
        QStringLiteral("FILE"),       QStringLiteral("FLOAT"),      QStringLiteral("FOR"),
        QStringLiteral("FROM"),       QStringLiteral("GRANT"),      QStringLiteral("GROUP"),
        QStringLiteral("HAVING"),     QStringLiteral("IDENTIFIED"), QStringLiteral("IMMEDIATE"),
        QStringLiteral("IN"),         QStringLiteral("INCREMENT"),  QStringLiteral("INDEX"),
        QStringLiteral("INITIAL"),    QStringLiteral("INSERT"),     QStringLiteral("INTEGER"),
        QStringLiteral("INTERSECT"),  QStringLiteral("INTO"),       QStringLiteral("IS"),
        QStringLiteral("LEVEL"),      QStringLiteral("LIKE"),       QStringLiteral("LOCK"),
        QStringLiteral("LONG"),       QStringLiteral("MAXEXTENTS"), QStringLiteral("MINUS"),
        QStringLiteral("MLSLABEL"),   QStringLiteral("MODE"),       QStringLiteral("MODIFY"),
        QStringLiteral("NOAUDIT"),    QStringLiteral("NOCOMPRESS"), QStringLiteral("NOT"),
        QStringLiteral("NOWAIT"),     QStringLiteral("NULL"),       QStringLiteral("NUMBER"),
        QStringLiteral("OF"),         QStringLiteral("OFFLINE"),    QStringLiteral("ON"),
        QStringLiteral("ONLINE"),     QStringLiteral("OPTION"),     QStringLiteral("OR"),
        QStringLiteral("ORDER"),      QStringLiteral("PCTFREE"),    QStringLiteral("PRIOR"),
        QStringLiteral("PRIVILEGES"), QStringLiteral("PUBLIC"),     QStringLiteral("RAW"),
        QStringLiteral("RENAME"),     QStringLiteral("RESOURCE"),   QStringLiteral("REVOKE"),
        QStringLiteral("ROW"),        QStringLiteral("ROWID"),      QStringLiteral("ROWNUM"),
        QStringLiteral("ROWS"),       QStringLiteral("SELECT"),     QStringLiteral("SESSION"),
        QStringLiteral("SET"),        QStringLiteral("SHARE"),      QStringLiteral("SIZE"),
        QStringLiteral("SMALLINT"),   QStringLiteral("START"),      QStringLiteral("SUCCESSFUL"),
        QStringLiteral("SYNONYM"),    QStringLiteral("SYSDATE"),    QStringLiteral("TABLE"),
        QStringLiteral("THEN"),       QStringLiteral("TO"),         QStringLiteral("TRIGGER"),
        QStringLiteral("UID"),        QStringLiteral("UNION"),      QStringLiteral("UNIQUE"),
        QStringLiteral("UPDATE"),     QStringLiteral("USER"),       QStringLiteral("VALIDATE"),
        QStringLiteral("VALUES"),     QStringLiteral("VARCHAR"),    QStringLiteral("VARCHAR2"),
        QStringLiteral("VIEW"),       QStringLiteral("WHENEVER"),   QStringLiteral("WHERE"),
        QStringLiteral("WITH"),       QStringLiteral("CASE"),       QStringLiteral("WHEN"),
        QStringLiteral("END"),
    };
    return words.contains(word);
}

// Tells whether a token cannot be a name that follows an item, such as an alias without AS. In
// FROM emp e the word e gives false and may be the alias; in FROM emp LEFT JOIN the word LEFT
// gives true.
bool endsItem(const Token& token)
{
    // These words are not in the reserved set, so `isReservedWord` alone would let them pass as
    // names. A clause word that the parser must stop at belongs here, unless it is reserved
    // already.
    static const QSet<QString> clauseWords{
        QStringLiteral("CROSS"),   QStringLiteral("ESCAPE"),    QStringLiteral("EXCEPT"),    QStringLiteral("FETCH"),
        QStringLiteral("FULL"),    QStringLiteral("INNER"),     QStringLiteral("JOIN"),      QStringLiteral("LEFT"),
        QStringLiteral("MODEL"),   QStringLiteral("NATURAL"),   QStringLiteral("NULLS"),     QStringLiteral("OFFSET"),
        QStringLiteral("OUTER"),   QStringLiteral("OVER"),      QStringLiteral("PARTITION"), QStringLiteral("PIVOT"),
        QStringLiteral("RETURN"),  QStringLiteral("RETURNING"), QStringLiteral("RIGHT"),     QStringLiteral("SAMPLE"),
        QStringLiteral("UNPIVOT"), QStringLiteral("USING"),     QStringLiteral("KEEP"),      QStringLiteral("WITHIN"),
        QStringLiteral("LOG"),     QStringLiteral("BULK"),
    };
    // The kind is tested first, so a token that is not a plain word ends the item whatever its
    // text says.
    return token.kind != TokenKind::Word || isReservedWord(token.text) || clauseWords.contains(token.text);
}

// Separates PL/SQL statements from plain procedure calls by their first word: IF or COMMIT gives
// true, the name of a procedure gives false.
bool startsPlsqlStatement(const QString& word)
{
    // NULL is here because it is a statement of its own in PL/SQL. EXCEPTION opens the handler
    // part of a block and so cannot be the name of a call either.
    static const QSet<QString> plsqlWords{
        QStringLiteral("IF"),     QStringLiteral("FOR"),     QStringLiteral("WHILE"),     QStringLiteral("LOOP"),
        QStringLiteral("NULL"),   QStringLiteral("DECLARE"), QStringLiteral("BEGIN"),     QStringLiteral("RETURN"),
        QStringLiteral("RAISE"),  QStringLiteral("EXECUTE"), QStringLiteral("COMMIT"),    QStringLiteral("ROLLBACK"),
        QStringLiteral("SELECT"), QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),    QStringLiteral("DELETE"),
        QStringLiteral("CASE"),   QStringLiteral("GOTO"),    QStringLiteral("EXIT"),      QStringLiteral("OPEN"),
        QStringLiteral("FETCH"),  QStringLiteral("CLOSE"),   QStringLiteral("EXCEPTION"), QStringLiteral("MERGE"),
    };
    return plsqlWords.contains(word);
}

// Recognises names that look like columns but get their value from the database rather than from a
// table.
bool isPseudoColumn(const QString& word)
{
    // ROWNUM, ROWID, LEVEL and UID are reserved words as well, but the others are not. A caller
    // that tests only for reserved words would take SYSTIMESTAMP or CURRENT_DATE for an ordinary
    // column. SYSDATE is only in the reserved set.
    static const QSet<QString> pseudoColumns{
        QStringLiteral("ROWNUM"),
        QStringLiteral("ROWID"),
        QStringLiteral("LEVEL"),
        QStringLiteral("CONNECT_BY_ISLEAF"),
        QStringLiteral("CONNECT_BY_ISCYCLE"),
        QStringLiteral("CONNECT_BY_ROOT"),
        QStringLiteral("ORA_ROWSCN"),
        QStringLiteral("SYSTIMESTAMP"),
        QStringLiteral("CURRENT_DATE"),
        QStringLiteral("CURRENT_TIMESTAMP"),
        QStringLiteral("LOCALTIMESTAMP"),
        QStringLiteral("UID"),
    };
    return pseudoColumns.contains(word);
}

} // namespace hostdb::oracle
