/*
 * Works out what a written name refers to. resolve takes an unqualified name as a column, SYSDATE
 * or USER; it splits a dotted one into qualifier and last part and passes the qualifier to
 * findSource. That walks the scope chain outwards, so an inner FROM item hides an outer one.
 * Results point into the caller's scopes, which must outlive them.
 */
#include "hostdb/translator/NameResolver.h"

#include "hostdb/translator/TranslateFailure.h"

namespace hostdb::oracle {

SourceMatch NameResolver::findSource(const DottedName& qualifier, SourcePosition where) const
{
    const QString full = dottedText(qualifier);
    for (const Scope* level = &scope_; level; level = level->parent) {
        const Source* found = nullptr;
        for (const Source& source : level->sources) {
            if (source.dual)
                continue;
            bool match = false;
            // An aliased item no longer answers to its table name, so the alias test comes first.
            if (!source.alias.isEmpty())
                match = qualifier.size() == 1 && qualifier.front().text == source.alias;
            else if (!source.tableName.isEmpty())
                match = full == source.tableName || (qualifier.size() == 1 && full == source.shortName);
            if (!match)
                continue;
            // The scan goes on after a match so that a duplicate within the block is caught.
            if (found)
                throw TranslateFailure(QStringLiteral("%1 names two tables of one FROM clause").arg(full), where);
            found = &source;
        }
        if (found)
            return SourceMatch{found, level};
    }
    return {};
}

ResolvedName NameResolver::resolve(const NameRef& ref, SourcePosition where) const
{
    ResolvedName resolved;
    const DottedName& name = ref.name;
    if (name.size() == 1) {
        const NamePart& part = name.front();
        // Quoted, these words are ordinary column names.
        if (!part.quoted && part.text == u"SYSDATE")
            resolved.kind = ResolvedName::Kind::Sysdate;
        else if (!part.quoted && part.text == u"USER")
            resolved.kind = ResolvedName::Kind::User;
        resolved.column = part;
        return resolved;
    }
    const DottedName qualifier(name.begin(), name.end() - 1);
    if (const SourceMatch match = findSource(qualifier, where); match.source) {
        resolved.source = match.source;
        resolved.column = name.back();
        return resolved;
    }
    resolved.kind = ResolvedName::Kind::Function;
    return resolved;
}

} // namespace hostdb::oracle
