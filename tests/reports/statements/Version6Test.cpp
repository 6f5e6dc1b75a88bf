/*
 * Checks that versions 6 and 8 of the R01 data lead to the same printed numbers for the same line
 * and day. The printed function goes through a whole run, from receiving rows over the scratch
 * list to the legends, and reduces it to sums per lot, a grand total and two legend lists. The
 * tests compare these results across versions and listing modes, first on small days written by
 * hand and then on a busy day of a generated demo database.
 */
#include "R01HostFixture.h"

#include "data/ConnectionText.h"
#include "data/DeploymentSettings.h"
#include "hostdb/host/HostDb.h"
#include "hostdb/demo/DemoDatabaseGenerator.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;

// The sums expected in these tests are whole head counts, which a double holds exactly, so the
// defaulted == needs no tolerance.
struct Sums {
    double boi = 0;
    double vaca = 0;
    double total = 0;
    bool operator==(const Sums&) const = default;
};

// GoogleTest picks this up to show the three sums when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Sums& s)
{
    return out << "{" << s.boi << ", " << s.vaca << ", " << s.total << "}";
}

// What the pages print as numbers: the lot totals, the grand total and both legends.
struct Printed {
    // Keyed by SEQUENCIA_QUEBRA, which carries the number given to addLot: a lot added with 4 is
    // found under key 4.
    std::map<int, Sums> lots;
    Sums grand;
    // Both legends are kept as vectors, so the order of their rows is compared along with their
    // content.
    std::vector<std::tuple<QString, QString, double>> habilitations;
    std::vector<std::tuple<int, QString, double>> reasons;
    int rows = 0;
    // Leaves out rows, because version 8 splits a lot's destination by plate and version 6 does
    // not. Including it would make equal totals compare as different.
    bool operator==(const Printed& other) const
    {
        return lots == other.lots && grand == other.grand && habilitations == other.habilitations
            && reasons == other.reasons;
    }
};

Printed printed(TGlobal_Library& library, R01Version version, const r01::R01RunParameters& run)
{
    r01::R01ReportData data(library, version);
    data.openReceiving(run);
    // Has to come before openLegends, since the habilitation legend is read from the list written
    // here.
    data.refillScratchList(run);
    data.openLegends(run.ID_LINHA_PRODUCAO, run.DATA_ABATE);
    Printed p;
    for (const R01Row& row : fetchRows(data.Q_Relatorio)) {
        // The first row of a lot creates its entry with zero sums. Each row is then added to its
        // lot and to the grand total in one pass, so the grand total equals the sum over the lots.
        Sums& lot = p.lots[row.value("SEQUENCIA_QUEBRA").toInt()];
        for (Sums* s : {&lot, &p.grand}) {
            s->boi += row.value("QUANTIDADE_BOI").toDouble();
            s->vaca += row.value("QUANTIDADE_VACA").toDouble();
            s->total += row.value("QUANTIDADE_TOTAL").toDouble();
        }
        ++p.rows;
    }
    for (const R01Row& row : fetchRows(data.qLegendaHabilitacoes))
        p.habilitations.emplace_back(row.value("SIGLA").toString(), row.value("DESCRICAO").toString(),
                                     row.value("QTDE").toDouble());
    for (const R01Row& row : fetchRows(data.Q_Legenda))
        p.reasons.emplace_back(row.value("MOTIVO").toInt(), row.value("DESCRICAO").toString(),
                               row.value("QTDE").toDouble());
    return p;
}

TEST(R01Version6, GivesOneRowPerLotDestinationWhateverThePlates)
{
    Fixture host;
    const int order = host.addOrder();
    const int lot = host.addLot(order, 4, Fixture::kDestinoChina);
    Sums expected;
    // The head count also serves as arrival minute and permit number: 06:05 with 105 and 06:08
    // with 108. All animals are kFemea, so vaca and total both reach 5 + 8 = 13 and boi stays 0.
    for (const auto& [plate, head] : {std::pair{"AAA1111", 5}, std::pair{"BBB2222", 8}}) {
        const int receiving =
            host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, head)), QString::fromLatin1(plate));
        host.addCorralItem(receiving, lot, Fixture::kFemea, head);
        host.addPermit(Fixture::Permit(receiving, lot, 100 + head));
        expected.vaca += head;
        expected.total += head;
    }
    for (const double mode : {0.0, 1.0}) {
        SCOPED_TRACE(mode);
        const Printed v6 = printed(host.library(), R01Version::V6, Fixture::run(mode));
        // One lot with one destination gives a single row here and two in version 8, one for each
        // plate.
        EXPECT_EQ(v6.rows, 1);
        const Printed v8 = printed(host.library(), R01Version::V8, Fixture::run(mode));
        EXPECT_EQ(v8.rows, 2);
        EXPECT_EQ(v6, v8);
        EXPECT_EQ(v6.lots, (std::map<int, Sums>{{4, expected}}));
    }
}

TEST(R01Version6, PrintsTheSameTotalsAndLegendsAsVersion8OnAMixedDay)
{
    Fixture host;
    // Lot 1: identified animals of two destinations, one disqualified, and a permit counted
    // from its corral quantities with a sanitary slaughter.
    const int order = host.addOrder();
    const int lot = host.addLot(order, 1, Fixture::kDestinoUE);
    const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(5, 20)));
    // The quantities 3 and 2 of this receiving do not show up in the expected sums, because its
    // permit is counted from its two identified animals, one M and one F.
    host.addCorralItem(receiving, lot, Fixture::kMacho, 3, 1);
    host.addCorralItem(receiving, lot, Fixture::kFemea, 2, 0, 1);
    const int identified = host.addPermit(Fixture::Permit(receiving, lot, 10).bands(3, 1));
    host.addAnimal(identified, QStringLiteral("M"), Fixture::kDestinoEua);
    const int lesion = host.addAnimal(identified, QStringLiteral("F"), {}, 1, QStringLiteral("LES"));
    host.addAnimalHistory(lesion, QStringLiteral("LES"), Fixture::kDestinoMercadoInterno);
    const int other = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(8, 5)), QStringLiteral("CCC3333"));
    host.addCorralItem(other, lot, Fixture::kMacho, 6);
    host.addPermit(Fixture::Permit(other, lot, 11));
    host.addSlaughterRecord(lot, QVariant());
    // The slaughter records do not change the head: lot 1 is still expected at 7, 1 and 8 below.
    host.addSanitarySlaughter(lot, 60);
    // Lot 2: a disqualified permit with a recorded reason.
    const int order2 = host.addOrder();
    const int lot2 = host.addLot(order2, 2, Fixture::kDestinoHilton);
    const int receiving2 = host.addReceiving(order2, QDateTime(Fixture::kDay, QTime(9, 0)));
    host.addCorralItem(receiving2, lot2, Fixture::kFemea, 4);
    const int permit2 =
        host.addPermit(Fixture::Permit(receiving2, lot2, 20).bands(0, 4).disqualified(QStringLiteral("DOC")));
    host.addPermitHistory(permit2, QStringLiteral("DOC"), Fixture::kDestinoMercadoInterno);

    const Printed reference = printed(host.library(), R01Version::V8, Fixture::run(1));
    // Boi is the identified M plus the 6 from the corral, vaca the identified F plus the 4 of lot
    // 2, so 7 + 5 = 12. The disqualified animal and the disqualified permit count like the others.
    EXPECT_EQ(reference.grand, (Sums{1 + 6, 1 + 4, 12}));
    // Using at() makes a missing lot 1 fail the test by an exception, where operator[] would not
    // even compile on the const map.
    EXPECT_EQ(reference.lots.at(1), (Sums{7, 1, 8}));
    // Version 8 in mode 1 is the reference itself, which leaves these three combinations to
    // compare with it.
    for (const auto& [version, mode] :
         {std::pair{R01Version::V8, 0.0}, std::pair{R01Version::V6, 0.0}, std::pair{R01Version::V6, 1.0}}) {
        SCOPED_TRACE(static_cast<int>(version) * 10 + static_cast<int>(mode));
        EXPECT_EQ(printed(host.library(), version, Fixture::run(mode)), reference);
    }
}

// The int is not used; it is there because the logo option calls for a function that takes one.
QByteArray smallBmp(int)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(0xffffff);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save writes to an open device, so the buffer has to be opened first; the image then
    // lands in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST(R01Version6, PrintsTheSameTotalsAndLegendsAsVersion8OnADemoDay)
{
    // Removes the directory and the demo file in its destructor. Being declared before library, it
    // is destroyed after it, when the library object no longer exists.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    const QString password = QStringLiteral("demo-senha");
    const QString rolePassword = QStringLiteral("PAPELDEMO7");
    hostdb::demo::DemoOptions options;
    options.scale = 0.02;
    options.passwordIterations = 1;
    options.logo = &smallBmp;
    const hostdb::demo::DemoSummary summary =
        hostdb::demo::DemoDatabaseGenerator(options).create(path, password, rolePassword);

    hostdb::registerDriver();
    // The generator has to run first: it creates the file at path, and the user name is known only
    // from its summary. The connection text below repeats the same path, user and password.
    TGlobal_Library library(
        data::DeploymentSettings::fromValues(QStringLiteral("SQLite"), path, summary.userName, password, rolePassword));
    library.Conecta(data::ConnectionText(QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=1")
                                             .arg(path, summary.userName, password)));

    const r01::R01RunParameters run{static_cast<double>(summary.busyLineId), summary.busyDay, 1};
    const Printed reference = printed(library, R01Version::V8, run);
    // Two empty results would compare as equal, so the test ends here if the chosen day has no
    // rows.
    ASSERT_GT(reference.rows, 0);
    EXPECT_FALSE(reference.habilitations.empty());
    for (const auto& [version, mode] :
         {std::pair{R01Version::V8, 0.0}, std::pair{R01Version::V6, 0.0}, std::pair{R01Version::V6, 1.0}}) {
        SCOPED_TRACE(static_cast<int>(version) * 10 + static_cast<int>(mode));
        const Printed other =
            printed(library, version, r01::R01RunParameters{run.ID_LINHA_PRODUCAO, run.DATA_ABATE, mode});
        // Compared part by part and not with the == of Printed, so a failure tells which of the
        // four differs.
        EXPECT_EQ(other.lots, reference.lots);
        EXPECT_EQ(other.grand, reference.grand);
        EXPECT_EQ(other.habilitations, reference.habilitations);
        EXPECT_EQ(other.reasons, reference.reasons);
    }
}

} // namespace
