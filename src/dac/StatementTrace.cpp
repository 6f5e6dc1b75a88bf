#include "dac/StatementTrace.h"

#include <QRegularExpression>

namespace dac {

namespace {

const QString kMask = QStringLiteral("***");

struct Span {
    qsizetype start;
    qsizetype length;
};

bool endsPlainToken(QChar c)
{
    return c.isSpace() || c == u';' || c == u',' || c == u')' || c == u'\'';
}

// The token after each IDENTIFIED BY. The scan ignores quoting on purpose: a password inside
// a string literal (an EXECUTE IMMEDIATE text) is as secret as one in the statement itself.
std::vector<Span> secretSpans(const QString& sql)
{
    static const QRegularExpression identifiedBy(QStringLiteral("\\bIDENTIFIED\\s+BY\\s+"),
                                                 QRegularExpression::CaseInsensitiveOption);
    std::vector<Span> spans;
    auto matches = identifiedBy.globalMatch(sql);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const qsizetype start = match.capturedEnd();
        if (start >= sql.size())
            break;
        qsizetype end = start;
        const QChar first = sql.at(start);
        if (first == u'"' || first == u'\'') {
            const qsizetype close = sql.indexOf(first, start + 1);
            end = close < 0 ? sql.size() : close + 1;
        } else {
            while (end < sql.size() && !endsPlainToken(sql.at(end)))
                ++end;
        }
        if (end > start)
            spans.push_back({start, end - start});
    }
    return spans;
}

} // namespace

QString maskSecrets(const QString& sql)
{
    const auto spans = secretSpans(sql);
    QString masked = sql;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it)
        masked.replace(it->start, it->length, kMask);
    return masked;
}

bool isSecretParameterName(const QString& name)
{
    static const QStringList markers{QStringLiteral("PASSWORD"), QStringLiteral("PWD"),
                                     QStringLiteral("SENHA"), QStringLiteral("SECRET")};
    for (const auto& marker : markers) {
        if (name.contains(marker, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString maskedFirstLine(const QString& sql)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = maskSecrets(sql).split(lineEnd);
    for (const auto& line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return {};
}

QStringList secretsIn(const QString& sql)
{
    QStringList secrets;
    for (const auto& span : secretSpans(sql)) {
        QString token = sql.mid(span.start, span.length);
        if (token.size() > 1 && (token.front() == u'"' || token.front() == u'\''))
            token = token.mid(1, token.size() - (token.back() == token.front() ? 2 : 1));
        if (!token.isEmpty())
            secrets << token;
    }
    return secrets;
}

QString redact(QString message, const QStringList& secrets)
{
    for (const auto& secret : secrets) {
        if (!secret.isEmpty())
            message.replace(secret, kMask);
    }
    return maskSecrets(message);
}

} // namespace dac
