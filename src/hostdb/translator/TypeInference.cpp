/*
 * Derives an expression's Oracle type by walking its tree. typeOf() chooses by node kind and
 * passes calls to callType(), columns to columnType() and alternative results to firstNonNull(),
 * which comes back to typeOf() for the branch it picks. An empty string means unknown throughout.
 * The scope and the subquery writer are held by reference and the catalog by pointer, so they must
 * outlive the object; the catalog may be null.
 */
#include "hostdb/translator/TypeInference.h"

#include "hostdb/translator/BuiltinFunction.h"
#include "hostdb/translator/Catalog.h"
#include "hostdb/translator/Subqueries.h"

#include <type_traits>

namespace hostdb::oracle {

namespace {

const QString& number()
{
    static const QString type = QStringLiteral("NUMBER");
    return type;
}

const QString& varchar2()
{
    static const QString type = QStringLiteral("VARCHAR2");
    return type;
}

const QString& date()
{
    static const QString type = QStringLiteral("DATE");
    return type;
}

// The declared type without its size: what MAX and MIN of a column return.
QString baseType(const QString& type)
{
    // A bind variable's `:NAME` is a placeholder and not a declared type, so it has no base.
    // `NUMBER(10,2)` gives NUMBER, and DATE comes back unchanged.
    if (type.startsWith(u':'))
        return {};
    const qsizetype paren = type.indexOf(u'(');
    return paren < 0 ? type : type.left(paren);
}

// DECODE(x, s1, r1, s2, r2, ..., default): the results, then the default when there is one.
std::vector<const Expr*> decodeResults(const ExprList& args)
{
    // Results sit at the even indexes from 2. Six arguments (x, s1, r1, s2, r2, default) give 2
    // and 4 from the loop, and the even count adds index 5. Five arguments have no default, and
    // the loop alone finds both results.
    std::vector<const Expr*> results;
    for (std::size_t i = 2; i < args.size(); i += 2)
        results.push_back(args[i].get());
    if (args.size() % 2 == 0)
        results.push_back(args.back().get());
    return results;
}

std::vector<const Expr*> argumentsFrom(const ExprList& args, std::size_t first)
{
    std::vector<const Expr*> branches;
    for (std::size_t i = first; i < args.size(); ++i)
        branches.push_back(args[i].get());
    return branches;
}

} // namespace

TypeInference::TypeInference(const Scope& scope, const Catalog* catalog, Subqueries& subqueries)
    : scope_(scope)
    , catalog_(catalog)
    , subqueries_(subqueries)
{}

QString TypeInference::typeOf(const Expr& expr) const
{
    return std::visit(
        [&](const auto& node) -> QString {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, NumberLiteral>) {
                return number();
            } else if constexpr (std::is_same_v<T, StringLiteral>) {
                return varchar2();
            } else if constexpr (std::is_same_v<T, BindVariable>) {
                return u':' + node.name;
            } else if constexpr (std::is_same_v<T, NameRef>) {
                // The resolver decides first whether the name is a column at all: SYSDATE and USER
                // have fixed types, and a function called without parentheses has an unknown one.
                const ResolvedName resolved = NameResolver(scope_).resolve(node, expr.where);
                switch (resolved.kind) {
                case ResolvedName::Kind::Sysdate:
                    return date();
                case ResolvedName::Kind::User:
                    return varchar2();
                case ResolvedName::Kind::Function:
                    return {};
                case ResolvedName::Kind::Column:
                    break;
                }
                return columnType(resolved);
            } else if constexpr (std::is_same_v<T, FunctionCall>) {
                return callType(node);
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                // A plus sign leaves the operand's type as it is, even DATE or a bind variable;
                // minus makes it NUMBER, and other unary operators have no type here.
                if (node.op == UnaryOperator::Plus)
                    return typeOf(*node.operand);
                return node.op == UnaryOperator::Minus ? number() : QString();
            } else if constexpr (std::is_same_v<T, BinaryOp>) {
                switch (node.op) {
                case BinaryOperator::Add:
                case BinaryOperator::Subtract:
                case BinaryOperator::Multiply:
                case BinaryOperator::Divide:
                    return number();
                case BinaryOperator::Concat:
                    return varchar2();
                default:
                    return {};
                }
            } else if constexpr (std::is_same_v<T, CaseExpr>) {
                // THEN results in written order, then ELSE if there is one. `CASE WHEN a = 1 THEN
                // NULL ELSE 5 END` is NUMBER, because the NULL is passed over.
                std::vector<const Expr*> results;
                for (const CaseWhen& when : node.whens)
                    results.push_back(when.then.get());
                if (node.otherwise)
                    results.push_back(node.otherwise.get());
                return firstNonNull(results);
            } else if constexpr (std::is_same_v<T, ScalarSubquery>) {
                // Passing this scope as the outer one lets the subquery refer to columns of the
                // enclosing query. Its first output column gives the type.
                const QueryShape& shape = subqueries_.write(*node.query, &scope_).shape;
                return shape.columns.empty() ? QString() : shape.columns.front().type;
            } else {
                return {};
            }
        },
        expr.node);
}

// A host function's result type is not known here; a built-in's comes from its table entry.
QString TypeInference::callType(const FunctionCall& call) const
{
    // Only a one-part name is looked up; a qualified name such as `S.F` counts as a host function
    // and stays unknown.
    const BuiltinFunction* builtin = call.name.size() == 1 ? BuiltinFunction::find(call.name.front().text) : nullptr;
    if (!builtin)
        return {};
    const ExprList& args = call.args;
    using Rule = BuiltinFunction::ResultType;
    switch (builtin->resultType) {
    case Rule::Number:
        return number();
    case Rule::Varchar2:
        return varchar2();
    case Rule::Date:
        return date();
    case Rule::DateOrNumber:
        // Only an argument known to be exactly DATE gives DATE. An unknown type or a bind variable
        // falls to NUMBER.
        return typeOf(*args[0]) == date() ? date() : number();
    case Rule::FirstArgumentBaseType:
        return baseType(typeOf(*args[0]));
    case Rule::FirstNonNullArgument:
        return firstNonNull(argumentsFrom(args, 0));
    case Rule::FirstNonNullAfterFirst:
        // Starts at index 1, so the first argument has no say in the type.
        return firstNonNull(argumentsFrom(args, 1));
    case Rule::FirstNonNullDecodeResult:
        return firstNonNull(decodeResults(args));
    }
    return {};
}

QString TypeInference::firstNonNull(const std::vector<const Expr*>& branches) const
{
    // The first branch that is not a literal NULL decides, even when its type is unknown: for
    // NULL, a host function call and 5 the answer is empty, not NUMBER. Only NULLs also give an
    // empty type.
    for (const Expr* branch : branches) {
        if (!std::holds_alternative<NullLiteral>(branch->node))
            return typeOf(*branch);
    }
    return {};
}

QString TypeInference::columnType(const ResolvedName& resolved) const
{
    const QString& column = resolved.column.text;
    // A source with a table name is looked up in the catalog, other sources in their own output
    // columns. `found` is separate from the type because an output column can exist with an
    // unknown type. For a table an empty type counts as not found, so without a catalog no table
    // column is found.
    const auto fromSource = [&](const Source& source, bool* found) -> QString {
        if (!source.tableName.isEmpty()) {
            const QString type = catalog_ ? catalog_->columnType(source.tableName, column) : QString();
            *found = !type.isEmpty();
            return type;
        }
        for (const OutputColumn& output : source.shape.columns) {
            if (output.name == column) {
                *found = true;
                return output.type;
            }
        }
        *found = false;
        return {};
    };

    bool found = false;
    // A qualified name looks in its own source only and does not fall back to the enclosing
    // scopes.
    if (resolved.source)
        return fromSource(*resolved.source, &found);

    // An unqualified column belongs to the one table of the nearest FROM clause that has it.
    for (const Scope* level = &scope_; level; level = level->parent) {
        QStringList candidates;
        for (const Source& source : level->sources) {
            if (source.dual)
                continue;
            // A column found with an empty type is still a candidate, so it stops the search from
            // going outward.
            const QString type = fromSource(source, &found);
            if (found)
                candidates << type;
        }
        // The innermost level with a candidate settles it. If two sources there both have DEPTNO,
        // the type is left unknown and the outer levels are not tried.
        if (!candidates.isEmpty())
            return candidates.size() == 1 ? candidates.front() : QString();
    }
    return {};
}

} // namespace hostdb::oracle
