#pragma once

#include "hostdb/translator/SqlTree.h"
#include "hostdb/translator/Token.h"

#include <optional>
#include <vector>

namespace hostdb::oracle {

// Recursive-descent parser of the Oracle dialect, one function per construct, in a file per part
// of the grammar (ParserStatements, ParserQueryBlocks, ParserExpressions, ParserCalls). Throws
// TranslateFailure naming the construct it does not cover, or what it expected and found.
class Parser {
public:
    // How deep expressions and queries may nest. Each level costs stack here, in the emitter
    // and in the tree's destructor. SQLite takes less for everything it sees (SqliteDepth, checked
    // once the statement is written); this limit guards the translator itself.
    static constexpr int kMaxNesting = 200;

    explicit Parser(std::vector<Token> tokens);

    Statement parseStatement();

private:
    class NestingGuard;

    // Where a call stands: a function of an expression without a schema must be a built-in; a
    // call of a block names a host procedure.
    enum class CallSite { Expression, Block };
    // What an alias names: a select-list item may take AS before its alias, a table may not.
    enum class AliasOf { SelectItem, Table };

    const Token& peek(std::size_t ahead = 0) const;
    const Token& advance();
    bool acceptWord(QStringView word);
    bool acceptSymbol(QStringView symbol);
    const Token& expectWord(QStringView word);
    const Token& expectSymbol(QStringView symbol);
    [[noreturn]] void fail(const QString& message, const Token& at) const;
    [[noreturn]] void unsupported(const QString& construct, const Token& at) const;
    [[noreturn]] void unexpected(const QString& expected) const;
    void expectStatementEnd();

    SelectStatement parseSelectStatement();
    InsertStatement parseInsert();
    ExprPtr parseDmlEnd();
    DeleteStatement parseDelete();
    UpdateStatement parseUpdate();
    BlockStatement parseBlock();
    SetRoleStatement parseSetRole();

    QueryPtr parseQuery();
    QueryBlock parseQueryBlock();
    SelectItem parseSelectItem();
    bool atQualifiedStar() const;
    std::optional<NamePart> parseAlias(AliasOf target);
    std::vector<TableRef> parseFromList();
    TableRef parseTableRef();
    TableRef parseTargetTable();
    DottedName parseTableName();
    std::vector<OrderItem> parseOrderBy();
    OrderItem parseOrderItem();

    ExprPtr parseCondition(const char* context);
    ExprPtr parseValue(const char* context);
    ExprPtr parseOr();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parsePredicate();
    ExprPtr parseIn(ExprPtr subject, bool negated, SourcePosition where);
    ExprPtr parseBetween(ExprPtr subject, bool negated, SourcePosition where);
    ExprPtr parseLike(ExprPtr subject, bool negated, SourcePosition where);
    ExprPtr parseIsNull(ExprPtr subject, SourcePosition where);
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePrimary();
    ExprPtr parseParenthesized();
    ExprPtr parseCase();
    ExprPtr parseExists();
    ExprPtr parseNameOrCall();
    FunctionCall parseCallArguments(DottedName name, const Token& nameToken, CallSite site);
    std::unique_ptr<WindowClause> parseWindow(const FunctionCall& call, const Token& nameToken);
    DottedName parseDottedName();
    NamePart parseNamePart(const char* what);
    void requireValue(const Expr& expr, const char* context) const;
    void requireCondition(const Expr& expr, const char* context) const;

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int nesting_ = 0;
};

// Counts one level of nesting while a construct that may hold itself is being parsed.
class Parser::NestingGuard {
public:
    explicit NestingGuard(Parser& parser) : parser_(parser)
    {
        if (parser_.nesting_ == kMaxNesting) {
            parser_.fail(QStringLiteral("statement nested more than %1 levels deep").arg(kMaxNesting), parser_.peek());
        }
        ++parser_.nesting_;
    }
    ~NestingGuard() { --parser_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    Parser& parser_;
};

} // namespace hostdb::oracle
