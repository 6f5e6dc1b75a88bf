/*
 * Reads what follows the name of a call: the arguments in parentheses and, where OVER follows, the
 * analytic window. For a one-part name in an expression the built-in's entry decides whether
 * DISTINCT is read, how many arguments may stand and whether OVER is allowed or required. Other
 * calls have no entry, so their argument count goes unchecked and OVER is refused.
 */
#include "hostdb/translator/Parser.h"

#include "hostdb/translator/BuiltinFunction.h"

// Calls: the arguments of a function or procedure, checked against the built-in's entry, and
// the analytic window of OVER (...).

namespace hostdb::oracle {

FunctionCall Parser::parseCallArguments(DottedName name, const Token& nameToken, CallSite site)
{
    const BuiltinFunction* builtin = nullptr;
    if (name.size() == 1 && site == CallSite::Expression) {
        // A quoted name is not looked up, so it is refused as an unsupported function even if a
        // built-in has the same spelling.
        builtin = name.front().quoted ? nullptr : BuiltinFunction::find(name.front().text);
        if (!builtin)
            unsupported(QStringLiteral("function %1").arg(name.front().text), nameToken);
    }
    const bool aggregate = builtin && builtin->kind == BuiltinFunction::Kind::Aggregate;
    // Taken before the name is moved into the call, since the checks and messages below still need
    // it.
    const QString shownName = dottedText(name);

    FunctionCall call;
    call.name = std::move(name);
    expectSymbol(u"(");
    if (!peek().isSymbol(u")")) {
        if (aggregate && (acceptWord(u"DISTINCT") || acceptWord(u"UNIQUE")))
            call.distinct = true;
        else if (aggregate)
            acceptWord(u"ALL");
        if (builtin && shownName == u"TRIM"
            && (peek().isWord(u"LEADING") || peek().isWord(u"TRAILING") || peek().isWord(u"BOTH"))) {
            unsupported(QStringLiteral("TRIM with %1").arg(peek().text), peek());
        }
        if (shownName == u"COUNT" && peek().isSymbol(u"*")) {
            advance();
            call.starArgument = true;
        } else {
            do {
                call.args.push_back(parseValue("a function argument"));
                // In f(a => 1) the a has just been read as an ordinary value, so the arrow shows
                // up only here.
                if (peek().isSymbol(u"=>"))
                    unsupported(QStringLiteral("named argument (=>)"), peek());
            } while (acceptSymbol(u","));
        }
        if (shownName == u"TRIM" && peek().isWord(u"FROM"))
            unsupported(QStringLiteral("TRIM with FROM"), peek());
        if (!peek().isSymbol(u")"))
            unexpected(QStringLiteral("',' or ')' in the arguments of %1").arg(shownName));
    }
    // The current token is the closing parenthesis on both paths: either the list was empty or the
    // check above would have thrown.
    advance();

    if (builtin) {
        // The star counts as one argument, so COUNT(*) passes the same range check as COUNT(x).
        const int count = call.starArgument ? 1 : static_cast<int>(call.args.size());
        if (count < builtin->minArgs || count > builtin->maxArgs) {
            const QString expected = builtin->minArgs == builtin->maxArgs
                ? QString::number(builtin->minArgs)
                : QStringLiteral("%1 to %2").arg(builtin->minArgs).arg(builtin->maxArgs);
            fail(QStringLiteral("%1 takes %2 arguments, found %3").arg(shownName, expected).arg(count), nameToken);
        }
    }
    if (peek().isWord(u"KEEP"))
        unsupported(QStringLiteral("KEEP (DENSE_RANK ...)"), peek());
    if (peek().isWord(u"WITHIN"))
        unsupported(QStringLiteral("WITHIN GROUP"), peek());
    // A scalar built-in may not take OVER, an aggregate may stand with or without it, and a
    // ranking function must have it.
    if (peek().isWord(u"OVER")) {
        if (!builtin || builtin->kind == BuiltinFunction::Kind::Scalar)
            unsupported(QStringLiteral("OVER after %1").arg(shownName), peek());
        call.over = parseWindow(call, nameToken);
    } else if (builtin && builtin->kind == BuiltinFunction::Kind::Ranking) {
        fail(QStringLiteral("%1 needs OVER (...)").arg(shownName), nameToken);
    }
    return call;
}

std::unique_ptr<WindowClause> Parser::parseWindow(const FunctionCall& call, const Token& nameToken)
{
    // Checked before anything is consumed and reported at the function's name, where the DISTINCT
    // belongs.
    if (call.distinct)
        unsupported(QStringLiteral("DISTINCT in an analytic function"), nameToken);
    // Steps over OVER, which the caller has only peeked at.
    advance();
    expectSymbol(u"(");
    auto window = std::make_unique<WindowClause>();
    // Both parts are optional and come in this order; OVER () gives a window with two empty lists.
    if (acceptWord(u"PARTITION")) {
        expectWord(u"BY");
        do {
            window->partitionBy.push_back(parseValue("PARTITION BY"));
        } while (acceptSymbol(u","));
    }
    if (peek().isWord(u"ORDER")) {
        advance();
        expectWord(u"BY");
        do {
            window->orderBy.push_back(parseOrderItem());
        } while (acceptSymbol(u","));
    }
    // Refused by name here; otherwise the missing parenthesis below would be reported instead.
    if (peek().isWord(u"ROWS") || peek().isWord(u"RANGE") || peek().isWord(u"GROUPS"))
        unsupported(QStringLiteral("window frame (%1)").arg(peek().text), peek());
    expectSymbol(u")");
    return window;
}

} // namespace hostdb::oracle
