/*
 * Supplies the invented names, cities, logins and truck plates of the demo data by combining
 * entries of fixed word lists. Apart from the city list and the plant names, each result is drawn
 * from the caller's DemoRandom, so it depends on that generator's state and moves it forward. The
 * lists are built on first use and live until the program ends, which lets the helpers hand out
 * references to their entries. Nothing here remembers earlier results, so names, logins and plates
 * can repeat and rows need ids of their own.
 */
#include "hostdb/demo/DemoNames.h"

#include <QStringList>

namespace hostdb::demo {

namespace {

// Given names by gender, each with the middle names that go with it.
const QStringList& maleNames()
{
    // Adding or removing an entry changes the range of the random draw, so the same seed then
    // yields other names. This holds for the other randomly drawn lists here too.
    static const QStringList names = {
        QStringLiteral("José"),     QStringLiteral("João"),      QStringLiteral("Antônio"), QStringLiteral("Francisco"),
        QStringLiteral("Carlos"),   QStringLiteral("Paulo"),     QStringLiteral("Pedro"),   QStringLiteral("Luiz"),
        QStringLiteral("Marcos"),   QStringLiteral("Sebastião"), QStringLiteral("Manoel"),  QStringLiteral("Geraldo"),
        QStringLiteral("Osvaldo"),  QStringLiteral("Valdir"),    QStringLiteral("Ademir"),  QStringLiteral("Rogério"),
        QStringLiteral("Benedito"), QStringLiteral("Joaquim"),   QStringLiteral("Otávio"),  QStringLiteral("Rubens"),
    };
    return names;
}

const QStringList& femaleNames()
{
    static const QStringList names = {
        QStringLiteral("Maria"),     QStringLiteral("Ana"),    QStringLiteral("Aparecida"),
        QStringLiteral("Luzia"),     QStringLiteral("Helena"), QStringLiteral("Márcia"),
        QStringLiteral("Cláudia"),   QStringLiteral("Sônia"),  QStringLiteral("Terezinha"),
        QStringLiteral("Rosângela"), QStringLiteral("Irene"),  QStringLiteral("Conceição"),
    };
    return names;
}

// Kept apart from the given names because personName uses one draw of gender for both lists, so a
// male given name never gets a middle name such as "Regina".
const QStringList& maleMiddleNames()
{
    static const QStringList names = {
        QStringLiteral("Carlos"),   QStringLiteral("Aparecido"), QStringLiteral("Roberto"),  QStringLiteral("Augusto"),
        QStringLiteral("Henrique"), QStringLiteral("Eduardo"),   QStringLiteral("Fernando"), QStringLiteral("Luís"),
    };
    return names;
}

const QStringList& femaleMiddleNames()
{
    // An entry may hold more than one word; personName adds it whole after a single space.
    static const QStringList names = {
        QStringLiteral("de Fátima"), QStringLiteral("Cristina"),  QStringLiteral("Lúcia"),
        QStringLiteral("Regina"),    QStringLiteral("Aparecida"), QStringLiteral("Helena"),
    };
    return names;
}

const QStringList& surnames()
{
    static const QStringList names = {
        QStringLiteral("Silva"),    QStringLiteral("Santos"),     QStringLiteral("Oliveira"),
        QStringLiteral("Souza"),    QStringLiteral("Rodrigues"),  QStringLiteral("Ferreira"),
        QStringLiteral("Alves"),    QStringLiteral("Pereira"),    QStringLiteral("Lima"),
        QStringLiteral("Gomes"),    QStringLiteral("Costa"),      QStringLiteral("Ribeiro"),
        QStringLiteral("Martins"),  QStringLiteral("Carvalho"),   QStringLiteral("Almeida"),
        QStringLiteral("Lopes"),    QStringLiteral("Soares"),     QStringLiteral("Fernandes"),
        QStringLiteral("Vieira"),   QStringLiteral("Barbosa"),    QStringLiteral("Rocha"),
        QStringLiteral("Dias"),     QStringLiteral("Nascimento"), QStringLiteral("Andrade"),
        QStringLiteral("Moreira"),  QStringLiteral("Nunes"),      QStringLiteral("Marques"),
        QStringLiteral("Machado"),  QStringLiteral("Mendes"),     QStringLiteral("Freitas"),
        QStringLiteral("Cardoso"),  QStringLiteral("Ramos"),      QStringLiteral("Gonçalves"),
        QStringLiteral("Teixeira"), QStringLiteral("Moraes"),     QStringLiteral("Junqueira"),
        QStringLiteral("Prado"),    QStringLiteral("Camargo"),    QStringLiteral("Arantes"),
        QStringLiteral("Queiroz"),
    };
    return names;
}

// Repeated entries act as weights: "Fazenda" fills three of the seven places, so it is drawn about
// 43% of the time and the other kinds about 14% each.
const QStringList& farmKinds()
{
    static const QStringList kinds = {
        QStringLiteral("Fazenda"),  QStringLiteral("Fazenda"), QStringLiteral("Fazenda"), QStringLiteral("Sítio"),
        QStringLiteral("Estância"), QStringLiteral("Chácara"), QStringLiteral("Retiro"),
    };
    return kinds;
}

const QStringList& farmNames()
{
    static const QStringList names = {
        QStringLiteral("Santa Helena"),    QStringLiteral("Boa Esperança"),
        QStringLiteral("São Bento"),       QStringLiteral("Três Irmãos"),
        QStringLiteral("Bela Vista"),      QStringLiteral("Água Limpa"),
        QStringLiteral("Ribeirão Claro"),  QStringLiteral("Santo Antônio"),
        QStringLiteral("Recanto Verde"),   QStringLiteral("Pedra Branca"),
        QStringLiteral("Vale do Sol"),     QStringLiteral("Primavera"),
        QStringLiteral("Paraíso"),         QStringLiteral("Bom Retiro"),
        QStringLiteral("Canaã"),           QStringLiteral("Capão Alto"),
        QStringLiteral("Córrego Fundo"),   QStringLiteral("Barra Mansa"),
        QStringLiteral("Palmeiras"),       QStringLiteral("Jatobá"),
        QStringLiteral("Aroeira"),         QStringLiteral("Ipê Amarelo"),
        QStringLiteral("Buriti"),          QStringLiteral("Cachoeira"),
        QStringLiteral("São Judas Tadeu"), QStringLiteral("Nossa Senhora Aparecida"),
        QStringLiteral("Santa Luzia"),     QStringLiteral("Boa Sorte"),
        QStringLiteral("Lagoa Dourada"),   QStringLiteral("Morro Alto"),
        QStringLiteral("Sertãozinho"),     QStringLiteral("Pau d'Alho"),
    };
    return names;
}

// Each entry is a full pattern, not just an ending, and needs its %1, which firmName replaces with
// a surname. Without the marker QString::arg would leave the surname out.
const QStringList& firmSuffixes()
{
    static const QStringList suffixes = {
        QStringLiteral("Agropecuária %1 Ltda"),
        QStringLiteral("%1 & Filhos Pecuária"),
        QStringLiteral("Agropastoril %1 S.A."),
        QStringLiteral("Pecuária %1 Ltda"),
    };
    return suffixes;
}

// The upper bound is included in the draw, hence the size minus one. The list must not be empty,
// and it must outlive the returned reference, which the static lists here do.
const QString& pickOf(DemoRandom& random, const QStringList& list)
{
    return list[random.between(0, static_cast<int>(list.size()) - 1)];
}

} // namespace

// The position of a city has meaning: DemoMasterData derives the city id (position plus one) and
// the postal-code prefix from it. Inserting a city in the middle therefore renumbers the ones
// after it, and sorting the list would change them too. New cities go at the end, and with more
// than 43 the computed prefix outgrows five digits.
const std::vector<DemoCity>& DemoNames::cities()
{
    static const std::vector<DemoCity> list = {
        {QStringLiteral("Barretos"), QStringLiteral("SP")},
        {QStringLiteral("Araçatuba"), QStringLiteral("SP")},
        {QStringLiteral("Presidente Prudente"), QStringLiteral("SP")},
        {QStringLiteral("Andradina"), QStringLiteral("SP")},
        {QStringLiteral("Lins"), QStringLiteral("SP")},
        {QStringLiteral("Campo Grande"), QStringLiteral("MS")},
        {QStringLiteral("Três Lagoas"), QStringLiteral("MS")},
        {QStringLiteral("Naviraí"), QStringLiteral("MS")},
        {QStringLiteral("Aquidauana"), QStringLiteral("MS")},
        {QStringLiteral("Coxim"), QStringLiteral("MS")},
        {QStringLiteral("Nova Andradina"), QStringLiteral("MS")},
        {QStringLiteral("Ponta Porã"), QStringLiteral("MS")},
        {QStringLiteral("Rio Verde"), QStringLiteral("GO")},
        {QStringLiteral("Jataí"), QStringLiteral("GO")},
        {QStringLiteral("Mineiros"), QStringLiteral("GO")},
        {QStringLiteral("São Luís de Montes Belos"), QStringLiteral("GO")},
        {QStringLiteral("Rondonópolis"), QStringLiteral("MT")},
        {QStringLiteral("Cáceres"), QStringLiteral("MT")},
        {QStringLiteral("Barra do Garças"), QStringLiteral("MT")},
        {QStringLiteral("Tangará da Serra"), QStringLiteral("MT")},
        {QStringLiteral("Juína"), QStringLiteral("MT")},
        {QStringLiteral("Pontes e Lacerda"), QStringLiteral("MT")},
        {QStringLiteral("Alta Floresta"), QStringLiteral("MT")},
        {QStringLiteral("Uberaba"), QStringLiteral("MG")},
        {QStringLiteral("Ituiutaba"), QStringLiteral("MG")},
        {QStringLiteral("Montes Claros"), QStringLiteral("MG")},
        {QStringLiteral("Paracatu"), QStringLiteral("MG")},
        {QStringLiteral("Araguaína"), QStringLiteral("TO")},
        {QStringLiteral("Gurupi"), QStringLiteral("TO")},
        {QStringLiteral("Paraíso do Tocantins"), QStringLiteral("TO")},
        {QStringLiteral("Redenção"), QStringLiteral("PA")},
        {QStringLiteral("Xinguara"), QStringLiteral("PA")},
        {QStringLiteral("Ji-Paraná"), QStringLiteral("RO")},
        {QStringLiteral("Cacoal"), QStringLiteral("RO")},
        {QStringLiteral("Umuarama"), QStringLiteral("PR")},
        {QStringLiteral("Paranavaí"), QStringLiteral("PR")},
        {QStringLiteral("Itapetinga"), QStringLiteral("BA")},
        {QStringLiteral("Teixeira de Freitas"), QStringLiteral("BA")},
        {QStringLiteral("Açailândia"), QStringLiteral("MA")},
        {QStringLiteral("Imperatriz"), QStringLiteral("MA")},
    };
    return list;
}

// Builds a name of a given name, an optional middle name and one or two surnames, such as "Pedro
// Lima" or "Ana Cristina Souza Prado". About 70% are male, 40% have a middle name and half have a
// second surname.
QString DemoNames::personName(DemoRandom& random)
{
    const bool male = random.chance(0.7);
    QString name = pickOf(random, male ? maleNames() : femaleNames());
    if (random.chance(0.4))
        name += QLatin1Char(' ') + pickOf(random, male ? maleMiddleNames() : femaleMiddleNames());
    name += QLatin1Char(' ') + pickOf(random, surnames());
    // The second surname is drawn independently from the same list, so it can equal the first.
    if (random.chance(0.5))
        name += QLatin1Char(' ') + pickOf(random, surnames());
    return name;
}

// The pattern is drawn before the surname, in a statement of its own, which fixes the order of the
// two draws. Four patterns and 40 surnames allow 160 different names, for example "Pecuária Prado
// Ltda".
QString DemoNames::firmName(DemoRandom& random)
{
    const QString pattern = pickOf(random, firmSuffixes());
    return pattern.arg(pickOf(random, surnames()));
}

// Five different kinds and 32 names give only 160 combinations, fewer than the 180 or more farms
// that DemoMasterData makes, so some farms must share a name. Tell farms apart by id.
QString DemoNames::farmName(DemoRandom& random)
{
    return pickOf(random, farmKinds()) + QLatin1Char(' ') + pickOf(random, farmNames());
}

// Takes no random generator, so a plant keeps its name whatever the seed.
QString DemoNames::plantName(int index)
{
    static const QStringList names = {
        QStringLiteral("Frigorífico Vale do Paranaíba S.A."), QStringLiteral("Frigorífico Boa Vista Ltda"),
        QStringLiteral("Frigorífico Pantanal Carnes Ltda"),   QStringLiteral("Frigorífico Serra Azul S.A."),
        QStringLiteral("Frigorífico Rio Pardo Ltda"),         QStringLiteral("Frigorífico Araguaia S.A."),
    };
    // Wraps around past the end: with six names, index 6 gives the first one again. The index must
    // not be negative, because % would keep the sign and point before the list. Company codes
    // start at 1 and the caller subtracts one, so code 1 gets index 0.
    return names[index % names.size()];
}

// Joins the first letter of a given name to a surname and reduces the result to the capitals A to
// Z: "José" and "Gonçalves" give "JGONCALVES". The gender draw only decides which list the initial
// comes from.
QString DemoNames::loginName(DemoRandom& random)
{
    const QString initial = pickOf(random, random.chance(0.7) ? maleNames() : femaleNames()).left(1);
    // The given name and surname are drawn in separate statements, so the order of the draws is
    // fixed.
    const QString name = initial + pickOf(random, surnames());
    QString login;
    // Decomposed, an accented letter is its base letter and a mark; the mark is dropped.
    for (const QChar c : name.normalized(QString::NormalizationForm_D).toUpper())
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            login += c;
    // Holds at least the initial and part of the surname, since the names in the lists keep their
    // base letters through the filter.
    return login;
}

// Makes seven characters in one of two layouts, equally likely: three letters and four digits, as
// in "ABC1234", or the same with a letter in fifth place, as in "ABC1D23".
QString DemoNames::truckPlate(DemoRandom& random)
{
    QString plate;
    for (int i = 0; i < 3; ++i)
        plate += QLatin1Char(static_cast<char>('A' + random.between(0, 25)));
    // Decides only the fifth character but is drawn before the first digit. Moving it would change
    // the plates a seed produces.
    const bool mercosul = random.chance(0.5);
    plate += QString::number(random.between(0, 9));
    if (mercosul)
        plate += QLatin1Char(static_cast<char>('A' + random.between(0, 25)));
    else
        plate += QString::number(random.between(0, 9));
    // The last two digits are common to both layouts, so they stay outside the branch.
    plate += QString::number(random.between(0, 9));
    plate += QString::number(random.between(0, 9));
    return plate;
}

} // namespace hostdb::demo
