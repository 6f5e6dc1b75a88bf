/*
 * Builds expression trees by descent, one function per precedence level: OR, AND, NOT, predicates,
 * additive and multiplicative operators, signs, primaries. Each level reads its operands from the
 * next tighter one, and the binary levels fold them to the left in a loop. Conditions and values
 * share this grammar; which of the two an operand must be is checked after it is parsed, by
 * requireCondition and requireValue. A binary node takes the position of its left operand. Token
 * references are used after the cursor has moved on, which works because they point into tokens_.
 */
#include "hostdb/translator/Parser.h"

#include "hostdb/translator/Keywords.h"
#include "hostdb/translator/TranslateFailure.h"

// Expressions, by precedence from OR down to a primary: conditions, predicates, arithmetic,
// literals, CASE, EXISTS, names and subqueries.

namespace hostdb::oracle {

namespace {

bool isComparison(const Token& token)
{
    if (token.kind != TokenKind::Symbol)
        return false;
    const QString& s = token.text;
    return s == u"=" || s == u"<>" || s == u"!=" || s == u"^=" || s == u"<" || s == u"<=" || s == u">" || s == u">=";
}

BinaryOperator comparisonOperator(const QString& s)
{
    if (s == u"=")
        return BinaryOperator::Equal;
    if (s == u"<")
        return BinaryOperator::Less;
    if (s == u"<=")
        return BinaryOperator::LessEqual;
    if (s == u">")
        return BinaryOperator::Greater;
    if (s == u">=")
        return BinaryOperator::GreaterEqual;
    // The three spellings <>, != and ^= end here, and so would any other text: call this only for
    // a token that isComparison accepted.
    return BinaryOperator::NotEqual;
}

ExprPtr makeExpr(Expr::Node node, SourcePosition where)
{
    auto expr = std::make_unique<Expr>();
    expr->node = std::move(node);
    expr->where = where;
    return expr;
}

} // namespace

// The grammar is the same as for a value; only the check on the finished tree differs. The context
// is put into the message, as in "a value where WHEN expects a condition".
ExprPtr Parser::parseCondition(const char* context)
{
    ExprPtr expr = parseOr();
    requireCondition(*expr, context);
    return expr;
}

ExprPtr Parser::parseValue(const char* context)
{
    ExprPtr expr = parseOr();
    requireValue(*expr, context);
    return expr;
}

void Parser::requireValue(const Expr& expr, const char* context) const
{
    if (expr.isCondition()) {
        throw TranslateFailure(QStringLiteral("a condition where %1 expects a value").arg(QLatin1String(context)),
                               expr.where);
    }
}

void Parser::requireCondition(const Expr& expr, const char* context) const
{
    if (!expr.isCondition()) {
        throw TranslateFailure(QStringLiteral("a value where %1 expects a condition").arg(QLatin1String(context)),
                               expr.where);
    }
}

ExprPtr Parser::parseOr()
{
    // Parentheses, function arguments and CASE branches all come back through here, so this guard
    // bounds their nesting. A chain such as a OR b OR c is read by the loop and costs one level.
    const NestingGuard level(*this);
    ExprPtr left = parseAnd();
    while (peek().isWord(u"OR")) {
        advance();
        ExprPtr right = parseAnd();
        // Operands are checked only once an OR is seen, so a lone value passes through untouched
        // to whoever asked for it.
        requireCondition(*left, "OR");
        requireCondition(*right, "OR");
        // Read before left is moved into the new node.
        const SourcePosition where = left->where;
        // The tree so far becomes the left operand: a OR b OR c is built as (a OR b) OR c.
        left = makeExpr(BinaryOp{BinaryOperator::Or, std::move(left), std::move(right)}, where);
    }
    return left;
}

ExprPtr Parser::parseAnd()
{
    // The whole AND chain is one operand of OR, so a OR b AND c is read as a OR (b AND c).
    ExprPtr left = parseNot();
    while (peek().isWord(u"AND")) {
        advance();
        ExprPtr right = parseNot();
        requireCondition(*left, "AND");
        requireCondition(*right, "AND");
        const SourcePosition where = left->where;
        left = makeExpr(BinaryOp{BinaryOperator::And, std::move(left), std::move(right)}, where);
    }
    return left;
}

ExprPtr Parser::parseNot()
{
    if (!peek().isWord(u"NOT"))
        return parsePredicate();
    // NOT NOT x recurses here without passing parseOr, so it needs its own guard. The guard comes
    // after the test so that expressions without NOT use up no level.
    const NestingGuard level(*this);
    const SourcePosition where = advance().where;
    // The operand takes in a whole predicate: NOT a = 1 means NOT (a = 1).
    ExprPtr operand = parseNot();
    requireCondition(*operand, "NOT");
    return makeExpr(UnaryOp{UnaryOperator::Not, std::move(operand)}, where);
}

ExprPtr Parser::parsePredicate()
{
    ExprPtr left = parseAdditive();
    const Token& op = peek();
    const SourcePosition where = left->where;

    if (isComparison(op)) {
        advance();
        if (peek().isWord(u"ANY") || peek().isWord(u"SOME") || peek().isWord(u"ALL"))
            unsupported(QStringLiteral("comparison with %1").arg(peek().text), peek());
        // The right side is read one level down and there is no loop, so a predicate holds one
        // comparison; in a = b = c the second sign is left unread.
        ExprPtr right = parseAdditive();
        requireValue(*left, "a comparison");
        requireValue(*right, "a comparison");
        return makeExpr(BinaryOp{comparisonOperator(op.text), std::move(left), std::move(right)}, where);
    }

    bool negated = false;
    // NOT is consumed only when the word after it shows that it belongs to this predicate;
    // otherwise it is left where it stands.
    if (op.isWord(u"NOT") && (peek(1).isWord(u"IN") || peek(1).isWord(u"LIKE") || peek(1).isWord(u"BETWEEN"))) {
        advance();
        negated = true;
    }
    const Token& keyword = peek();
    if (keyword.isWord(u"IN"))
        return parseIn(std::move(left), negated, where);
    if (keyword.isWord(u"BETWEEN"))
        return parseBetween(std::move(left), negated, where);
    if (keyword.isWord(u"LIKE"))
        return parseLike(std::move(left), negated, where);
    if (keyword.isWord(u"LIKEC") || keyword.isWord(u"LIKE2") || keyword.isWord(u"LIKE4"))
        unsupported(keyword.text, keyword);
    if (keyword.isWord(u"IS"))
        return parseIsNull(std::move(left), where);
    // No predicate follows, so the operand goes up as it is, be it a value or a condition that
    // stood in parentheses.
    return left;
}

ExprPtr Parser::parseIn(ExprPtr subject, bool negated, SourcePosition where)
{
    advance();
    requireValue(*subject, "IN");
    expectSymbol(u"(");
    // A SELECT right after the parenthesis makes this a subquery; anything else is read as a list
    // of values.
    if (peek().isWord(u"SELECT")) {
        QueryPtr query = parseQuery();
        expectSymbol(u")");
        return makeExpr(InSubquery{std::move(subject), std::move(query), negated}, where);
    }
    InList in{std::move(subject), {}, negated};
    // At least one item is read, so IN () fails as a missing expression.
    do {
        in.items.push_back(parseValue("an IN list"));
    } while (acceptSymbol(u","));
    expectSymbol(u")");
    return makeExpr(std::move(in), where);
}

ExprPtr Parser::parseBetween(ExprPtr subject, bool negated, SourcePosition where)
{
    advance();
    requireValue(*subject, "BETWEEN");
    // The bounds are read below the level of AND, which leaves that word to this function. In x
    // BETWEEN 1 AND 5 AND y = 2 the low bound is 1, the high bound is 5, and the second AND goes
    // back to parseAnd.
    ExprPtr low = parseAdditive();
    requireValue(*low, "BETWEEN");
    expectWord(u"AND");
    ExprPtr high = parseAdditive();
    requireValue(*high, "BETWEEN");
    return makeExpr(Between{std::move(subject), std::move(low), std::move(high), negated}, where);
}

ExprPtr Parser::parseLike(ExprPtr subject, bool negated, SourcePosition where)
{
    advance();
    requireValue(*subject, "LIKE");
    ExprPtr pattern = parseAdditive();
    requireValue(*pattern, "LIKE");
    // Stays null when there is no ESCAPE clause.
    ExprPtr escape;
    if (acceptWord(u"ESCAPE")) {
        escape = parseAdditive();
        requireValue(*escape, "ESCAPE");
    }
    return makeExpr(Like{std::move(subject), std::move(pattern), std::move(escape), negated}, where);
}

ExprPtr Parser::parseIsNull(ExprPtr subject, SourcePosition where)
{
    advance();
    requireValue(*subject, "IS NULL");
    const bool negated = acceptWord(u"NOT");
    if (!peek().isWord(u"NULL")) {
        // Another word after IS is taken for a test that is not covered and is named in the
        // message; any other token is a plain syntax error.
        if (peek().kind == TokenKind::Word)
            unsupported(QStringLiteral("IS %1").arg(peek().text), peek());
        unexpected(QStringLiteral("NULL"));
    }
    advance();
    return makeExpr(IsNull{std::move(subject), negated}, where);
}

// + - and || share one precedence level in Oracle, evaluated left to right.
ExprPtr Parser::parseAdditive()
{
    // Since the three operators share a level, 'a' || 1 + 2 is built as ('a' || 1) + 2.
    ExprPtr left = parseMultiplicative();
    for (;;) {
        BinaryOperator op;
        if (peek().isSymbol(u"+"))
            op = BinaryOperator::Add;
        else if (peek().isSymbol(u"-"))
            op = BinaryOperator::Subtract;
        else if (peek().isSymbol(u"||"))
            op = BinaryOperator::Concat;
        else
            return left;
        const Token& opToken = advance();
        ExprPtr right = parseMultiplicative();
        // Both operands are checked after the right one is parsed, so a syntax error there is
        // reported ahead of a condition on the left.
        requireValue(*left, qPrintable(opToken.text));
        requireValue(*right, qPrintable(opToken.text));
        const SourcePosition where = left->where;
        left = makeExpr(BinaryOp{op, std::move(left), std::move(right)}, where);
    }
}

ExprPtr Parser::parseMultiplicative()
{
    // Operators of this level also group to the left: 8 / 4 * 2 is (8 / 4) * 2, which is 4, not 1.
    ExprPtr left = parseUnary();
    for (;;) {
        BinaryOperator op;
        if (peek().isSymbol(u"*"))
            op = BinaryOperator::Multiply;
        else if (peek().isSymbol(u"/"))
            op = BinaryOperator::Divide;
        else
            return left;
        advance();
        ExprPtr right = parseUnary();
        requireValue(*left, op == BinaryOperator::Multiply ? "'*'" : "'/'");
        requireValue(*right, op == BinaryOperator::Multiply ? "'*'" : "'/'");
        const SourcePosition where = left->where;
        left = makeExpr(BinaryOp{op, std::move(left), std::move(right)}, where);
    }
}

ExprPtr Parser::parseUnary()
{
    const Token& sign = peek();
    if (sign.isSymbol(u"-") || sign.isSymbol(u"+")) {
        // A run of signs recurses without passing parseOr, so each sign counts as a level here.
        const NestingGuard level(*this);
        advance();
        // The operand is a single signed primary, so -a * b is built as (-a) * b.
        ExprPtr operand = parseUnary();
        requireValue(*operand, "a sign");
        const UnaryOperator op = sign.text == u"-" ? UnaryOperator::Minus : UnaryOperator::Plus;
        return makeExpr(UnaryOp{op, std::move(operand)}, sign.where);
    }
    if (sign.isWord(u"PRIOR"))
        unsupported(QStringLiteral("hierarchical query (PRIOR)"), sign);
    return parsePrimary();
}

ExprPtr Parser::parsePrimary()
{
    const Token& token = peek();
    switch (token.kind) {
    case TokenKind::Number:
        advance();
        return makeExpr(NumberLiteral{token.text}, token.where);
    case TokenKind::String:
        advance();
        // Oracle has no empty string: '' is NULL.
        if (token.text.isEmpty())
            return makeExpr(NullLiteral{}, token.where);
        return makeExpr(StringLiteral{token.text}, token.where);
    case TokenKind::Bind:
        advance();
        return makeExpr(BindVariable{token.text}, token.where);
    // Quoted names skip the keyword tests below, so a column quoted as "DATE" is read as a name.
    case TokenKind::QuotedName:
        return parseNameOrCall();
    case TokenKind::Symbol:
        if (token.isSymbol(u"("))
            return parseParenthesized();
        break;
    case TokenKind::Word: {
        if (token.isWord(u"NULL")) {
            advance();
            return makeExpr(NullLiteral{}, token.where);
        }
        if (token.isWord(u"CASE"))
            return parseCase();
        if (token.isWord(u"EXISTS"))
            return parseExists();
        // Comes before the name test below, so that a pseudo-column is refused by name and not
        // taken for a column.
        if (isPseudoColumn(token.text))
            unsupported(token.text, token);
        // Only a string right after the word makes it a literal; without one the word goes on to
        // the name test.
        if ((token.isWord(u"DATE") || token.isWord(u"TIMESTAMP") || token.isWord(u"INTERVAL"))
            && peek(1).kind == TokenKind::String) {
            unsupported(QStringLiteral("%1 literal").arg(token.text), token);
        }
        // SYSDATE and USER are let through whatever the reserved word list says. Any other
        // reserved word ends in the error at the bottom.
        if (token.isWord(u"SYSDATE") || token.isWord(u"USER") || !isReservedWord(token.text))
            return parseNameOrCall();
        break;
    }
    default:
        break;
    }
    // This throws and is declared noreturn, so the function needs no return after it.
    unexpected(QStringLiteral("an expression"));
}

ExprPtr Parser::parseParenthesized()
{
    const Token& open = advance();
    if (peek().isWord(u"SELECT")) {
        QueryPtr query = parseQuery();
        expectSymbol(u")");
        return makeExpr(ScalarSubquery{std::move(query)}, open.where);
    }
    if (peek().isWord(u"WITH"))
        unsupported(QStringLiteral("WITH clause"), peek());
    // Takes a condition as well as a value; whoever receives the result checks which it is. No
    // node records the parentheses, as the shape of the tree carries the grouping: (a + b) * c is
    // a Multiply whose left operand is the Add.
    ExprPtr inner = parseOr();
    if (peek().isSymbol(u","))
        unsupported(QStringLiteral("expression list in parentheses"), open);
    expectSymbol(u")");
    return inner;
}

ExprPtr Parser::parseCase()
{
    const SourcePosition where = advance().where;
    CaseExpr expr;
    // Without a subject each WHEN holds a condition, as in CASE WHEN x = 1; with one, as in CASE x
    // WHEN 1, it holds a value to compare with. The subject's absence is what tells the two forms
    // apart below.
    if (!peek().isWord(u"WHEN"))
        expr.subject = parseValue("CASE");
    while (acceptWord(u"WHEN")) {
        CaseWhen when;
        when.when = expr.subject ? parseValue("WHEN") : parseCondition("WHEN");
        expectWord(u"THEN");
        when.then = parseValue("THEN");
        expr.whens.push_back(std::move(when));
    }
    // The loop may have run zero times, and a CASE needs at least one branch.
    if (expr.whens.empty())
        unexpected(QStringLiteral("WHEN"));
    // Without ELSE the pointer stays null.
    if (acceptWord(u"ELSE"))
        expr.otherwise = parseValue("ELSE");
    expectWord(u"END");
    return makeExpr(std::move(expr), where);
}

ExprPtr Parser::parseExists()
{
    const SourcePosition where = advance().where;
    expectSymbol(u"(");
    // Only a subquery may stand here, so a missing SELECT is reported before parseQuery is
    // entered.
    if (!peek().isWord(u"SELECT"))
        unexpected(QStringLiteral("SELECT"));
    QueryPtr query = parseQuery();
    expectSymbol(u")");
    return makeExpr(Exists{std::move(query)}, where);
}

ExprPtr Parser::parseNameOrCall()
{
    // Kept for errors and for the node's position, which is that of the first part of the name.
    const Token& start = peek();
    DottedName name = parseDottedName();
    if (peek().isSymbol(u"@"))
        unsupported(QStringLiteral("database link (@)"), peek());
    if (name.size() > 3)
        fail(QStringLiteral("a name has at most three parts, found %1").arg(dottedText(name)), start);
    const NamePart& last = name.back();
    // These words have their special meaning only unquoted and after a dot: s.NEXTVAL is refused,
    // s."NEXTVAL" is an ordinary column.
    if (name.size() > 1 && !last.quoted) {
        if (last.text == u"NEXTVAL" || last.text == u"CURRVAL")
            unsupported(QStringLiteral("sequence %1").arg(last.text), start);
        if (last.text == u"ROWID" || last.text == u"ROWNUM")
            unsupported(last.text, start);
    }
    if (peek().isSymbol(u"(")) {
        // The name is moved away here, so the reference to its last part must not be used beyond
        // this point.
        FunctionCall call = parseCallArguments(std::move(name), start, CallSite::Expression);
        return makeExpr(std::move(call), start.where);
    }
    NameRef ref{std::move(name), false};
    // The mark is a single token and is looked for only after a plain name, so it cannot follow a
    // call.
    if (peek().kind == TokenKind::OuterJoinMark) {
        advance();
        ref.outerJoinMark = true;
    }
    return makeExpr(std::move(ref), start.where);
}

} // namespace hostdb::oracle
