#pragma once

#include "reports/r01/R01Version.h"

#include <QDate>
#include <QString>

class QCommandLineOption;
class QCommandLineParser;

namespace r01tool {

// The option values the commands that run R01 share. Each throws UsageError naming the
// option, what it expects and what it found.
QString requiredOption(const QCommandLineParser& parser, const QCommandLineOption& option);
r01::R01Version parseVersion(const QString& text);
double parseLine(const QString& text);
QDate parseDate(const QString& text);
// 1 "Toda Numeração", 0 "Por Faixa", as the run binds it.
double parseMode(const QString& text);

} // namespace r01tool
