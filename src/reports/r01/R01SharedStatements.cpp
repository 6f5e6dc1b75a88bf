/*
 * Supplies five Oracle statements of the report as lists of lines; the caller runs them and binds
 * their parameters. Three are fixed texts, one is a fixed text with two fragments spliced in, and
 * one wraps an INSERT round the receiving query's level 5. The insert and the habilitation legend
 * work through the scratch table DUVRA.CLAUSULA_IN: the first writes head counts per destination
 * code under key 4 and the second sums them from there, so the insert has to run first. The
 * functions hold no state of their own.
 */
#include "reports/r01/R01SharedStatements.h"

#include "reports/r01/R01LegendFragments.h"
#include "reports/r01/R01StatementLevels.h"
#include "reports/r01/R01StatementText.h"

namespace r01 {

using namespace Qt::StringLiterals;

namespace {

// The inner select computes campo_ordem so that the outer one can sort on it: with company 3
// current in the session, the lines of company 3 get 1 and those of other companies 2, and within
// each group the description decides. The join to empresa drops a line whose company has no row
// there. As the outer select takes *, campo_ordem reaches the caller as a fourth column.
constexpr const char* kLinhaProducao = R"sql(
select /*PRG#8422*/ *
from(
select l.id_linha_producao,
l.codigo_empresa,
l.descricao descricao,
decode(l.codigo_empresa, DUVRA.PKG_DUVRA.Get_Empresa, 1, 2) campo_ordem
from duvra_pcp.linha_producao l,
duvra_fis.empresa e
where l.codigo_empresa = e.codigo_empresa
AND l.Ativa=1
AND DUVRA.PERMISSAO_EMPRESA( e.codigo_empresa) = 1
AND l.tipo_processo = 'M'
)order by campo_ordem, descricao
)sql";

// The scratch rows are matched to destinations by code, since CARACTER holds the SIGLA. A
// destination without PRIORIDADE is left out here, although the receiving rows keep it with
// priority 99, so this legend's total can be lower than the report's. SUM takes in whatever stands
// under key 4: rows of 120 and 30 for one code give 150, so rows left there from an earlier run
// would be counted as well.
constexpr const char* kLegendaHabilitacoes = R"sql(
SELECT DA.PRIORIDADE, DA.SIGLA, DA.DESCRICAO, SUM(CL.NUMERO) QTDE
FROM DUVRA_PEC.DESTINO_ABATE DA, DUVRA.CLAUSULA_IN CL
WHERE CL.CARACTER = DA.SIGLA
AND CL.CHAVE = 4
AND DA.PRIORIDADE IS NOT NULL
GROUP BY DA.PRIORIDADE, DA.SIGLA, DA.DESCRICAO
ORDER BY DA.PRIORIDADE
)sql";

// Four sources of (reason, description, column, quantity): 'DIA' disqualified identified
// animals of the permits received into the day's lots, less those whose permit is
// disqualified for the animal's own reason; 'SEM_DIA' the animals of a permit without an
// individual record, under reason 'SB'; 'GTA' the band total of a disqualified permit once per
// recorded reason; 'ABATE SANITARIO' the sanitary slaughters. Summed per reason and column,
// then per reason. {permitsReceivedIntoTheDaysLots} and {permitHeadCount} stand for the
// fragments of R01LegendFragments, each written where its marker starts.
constexpr const char* kLegenda = R"sql(
select t.motivo,
       t.descricao,
       t.qtde
  from (select s.motivo,
               s.descricao,
               s.qtde_dia + s.qtde_gta + s.qtde_sem_dia + s.qtde_abate_sanitario qtde
          from (select c.motivo,
                       c.descricao,
                       sum(decode(c.coluna, 'DIA', c.quantidade, 0)) qtde_dia,
                       sum(decode(c.coluna, 'GTA', c.quantidade, 0)) qtde_gta,
                       sum(decode(c.coluna, 'SEM_DIA', c.quantidade, 0)) qtde_sem_dia,
                       sum(decode(c.coluna, 'ABATE SANITARIO', c.quantidade, 0)) qtde_abate_sanitario
                  from (select f.motivo,
                               f.descricao,
                               f.coluna,
                               sum(f.quantidade) quantidade
                          from (select m.codigo motivo,
                                       m.descricao descricao,
                                       'DIA' coluna,
                                       count(*) quantidade
                                  from DUVRA_PEC.DIA D,
                                       DUVRA_PEC.MOTIVO_DESCLASSIFICACAO M,
                                       DUVRA_PEC.HISTORICO_ANOMALIA_DIA HD
                                 where D.ID_GTA in ({permitsReceivedIntoTheDaysLots})
                                   and d.desclassificado = 1
                                   and HD.ID_DIA = D.ID_DIA
                                   and HD.motivo_desclassificacao = m.sigla
                                   and M.VISIB_CURRAL = 1
                                   and not exists (select 1
                                                     from DUVRA_PEC.DIA D1,
                                                          DUVRA_PEC.GTA G1,
                                                          DUVRA_PEC.MOTIVO_DESCLASSIFICACAO M1
                                                    where D1.ID_DIA = D.ID_DIA
                                                      and D1.ID_GTA in ({permitsReceivedIntoTheDaysLots})
                                                      and G1.ID_GTA = D1.ID_GTA
                                                      and G1.desclassificado = 1
                                                      and G1.MOTIVO_DESCLASSIFICACAO = d.motivo_desclassificacao
                                                      and M1.SIGLA = G1.MOTIVO_DESCLASSIFICACAO)
                                 group by m.codigo, m.descricao
                                union all
                                select m.codigo motivo,
                                       m.descricao descricao,
                                       'SEM_DIA' coluna,
                                       q.quantidade_gta - q.quantidade_dia quantidade
                                  from (select p.id_gta,
                                               p.quantidade_gta,
                                               count(d.id_dia) quantidade_dia
                                          from (select g.id_gta,
                                                       {permitHeadCount} quantidade_gta
                                                  from duvra_pec.gta g,
                                                       duvra_pec.lote_abate l,
                                                       duvra_pec.ordem_compra_gado o
                                                 where g.id_lote_abate = l.id_lote_abate
                                                   and l.data = :data_abate
                                                   and o.id_ordem_compra_gado = l.id_ordem_compra_gado
                                                   and o.id_linha_producao = :id_linha_producao
                                                   and g.desclassificado = 0) p,
                                               duvra_pec.dia d
                                         where d.id_gta(+) = p.id_gta
                                         group by p.id_gta, p.quantidade_gta) q,
                                       duvra_pec.motivo_desclassificacao m
                                 where ((quantidade_gta - quantidade_dia > 0) and (quantidade_dia > 0))
                                   and m.sigla = 'SB'
                                union all
                                select h.motivo,
                                       h.descricao,
                                       h.coluna,
                                       h.quantidade
                                  from (select distinct g.id_gta,
                                               hg.motivo_desclassificacao,
                                               m.codigo motivo,
                                               m.descricao descricao,
                                               'GTA' coluna,
                                               {permitHeadCount} quantidade
                                          from duvra_pec.gta g,
                                               duvra_pec.lote_abate l,
                                               duvra_pec.ordem_compra_gado o,
                                               duvra_pec.historico_anomalia_gta hg,
                                               duvra_pec.motivo_desclassificacao m
                                         where g.id_lote_abate = l.id_lote_abate
                                           and l.data = :data_abate
                                           and o.id_ordem_compra_gado = l.id_ordem_compra_gado
                                           and o.id_linha_producao = :id_linha_producao
                                           and g.desclassificado = 1
                                           and hg.id_gta = g.id_gta
                                           and m.sigla = hg.motivo_desclassificacao) h
                                union all
                                select MS.ID_MOTIVO_ABATE_SANITARIO motivo,
                                       MS.DESCRICAO descricao,
                                       'ABATE SANITARIO' coluna,
                                       count(*) quantidade
                                  from DUVRA_PEC.ABATE_SANITARIO AB,
                                       DUVRA_PEC.MOTIVO_ABATE_SANITARIO MS,
                                       DUVRA_PEC.LOTE_ABATE LA,
                                       DUVRA_PEC.REGISTRO_ABATE R,
                                       DUVRA_PEC.ORDEM_COMPRA_GADO O,
                                       DUVRA_PEC.DESTINO_ABATE DA
                                 where MS.ID_MOTIVO_ABATE_SANITARIO = AB.ID_MOTIVO_ABATE_SANITARIO
                                   and AB.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
                                   and LA.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                                   and R.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
                                   and DA.ID_DESTINO_ABATE = NVL(R.PROCEDENCIA_CURRAL, LA.ID_DESTINO_ABATE)
                                   and LA.DATA = :DATA_ABATE
                                   and DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
                                   and O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                                 group by MS.ID_MOTIVO_ABATE_SANITARIO, MS.DESCRICAO) f
                         group by f.motivo, f.descricao, f.coluna) c
                 group by c.motivo, c.descricao) s) t
 where qtde > 0
 order by motivo
)sql";

// `text` with each `marker` replaced by `fragment`, the fragment's later lines moved right to
// the marker's column so that it keeps its own alignment there.
QString withFragment(const QString& text, const QString& marker, const QString& fragment)
{
    QString placed;
    // The first character of `text` not yet copied. Positions refer to `text`, which stays
    // unchanged, and not to the growing result.
    qsizetype from = 0;
    // The search goes on in `text` behind the last marker, so a fragment that happens to contain
    // the marker is not expanded again. The marker must not be empty, or `from` would never move
    // on.
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, from)) {
        // The marker's distance from the start of its line. In "ab\n  {x}" the marker is at 5 and
        // the line break at 2, which gives 5 - (2 + 1) = 2. On the first line lastIndexOf gives
        // -1, the line start becomes 0 and the column is `at` itself.
        const qsizetype column = at - (text.lastIndexOf(u'\n', at) + 1);
        placed += QStringView(text).sliced(from, at - from);
        // The padding follows the line breaks inside the fragment, so its first line starts right
        // at the marker: "a\nb" at column 2 becomes "a\n  b". The replacement works on a copy
        // because QString::replace changes the string it is called on.
        placed += QString(fragment).replace(u'\n', u'\n' + QString(column, u' '));
        from = at + marker.size();
    }
    // Copies the rest behind the last marker. When the marker does not occur, `from` is still 0
    // and the text comes back unchanged, without any error.
    placed += QStringView(text).sliced(from);
    return placed;
}

// A company without a row in parametros gives an empty result, not a null date.
constexpr const char* kDataEmissaoRelatorio = R"sql(
select data_emissao_relatorio
  from duvra_pec.parametros
  where codigo_empresa = :codigo_empresa
)sql";

} // namespace

QStringList R01SharedStatements::Q_LinhaProducao()
{
    return statementLines(kLinhaProducao);
}

// Levels 1 to 5 of the version 6 receiving query (no permit number, no plate, the lot's permit
// list as GTA), summed per destination code.
QStringList R01SharedStatements::Q_InsereLegendas()
{
    SelectText totals;
    // The three expressions fill CHAVE, CARACTER and NUMERO by position, so their order must
    // follow the column list of the INSERT. The alias plays no part in the insert.
    totals.columns = QStringList{QStringLiteral("4, Z.SIGLA, SUM(Z.QUANTIDADE_TOTAL) QUANTIDADE_TOTAL")};
    // Level 5 is enough here: level 6 only blanks descriptive columns and passes SIGLA and the
    // quantities through. With LotPermitList the rows are not split by permit number and plate,
    // which a sum per code has no use for.
    totals.sources = QStringList{subquery(receivingRows(PermitDetail::LotPermitList), QStringLiteral("Z"))};
    // Grouping makes one scratch row per code: receiving rows of 12 and 8 head for the same code
    // become a single row with key 4 and 20. The line break before GROUP BY keeps it from running
    // into the last word of the select. The statement only adds rows and does not clear key 4
    // beforehand.
    return statementLines(QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)\n") + totals.text()
                          + QStringLiteral("\nGROUP BY Z.SIGLA"));
}

// Its result depends on the rows Q_InsereLegendas has put under key 4. Oracle shows uncommitted
// rows only to the session that wrote them, so both statements belong on the same connection, the
// insert first.
QStringList R01SharedStatements::qLegendaHabilitacoes()
{
    return statementLines(kLegendaHabilitacoes);
}

// Fills the two markers of kLegenda, each of which occurs twice. In the finished statement a
// permit of 40 head with 37 animal records adds 3 under 'SB', while one with no records at all
// adds nothing, because quantidade_dia must be above 0. A disqualified permit of 40 head with two
// different recorded reasons adds 40 to each; the same reason recorded twice adds 40 once, through
// the DISTINCT. Binds appear in both upper and lower case, which Oracle treats as the same name.
QStringList R01SharedStatements::Q_Legenda()
{
    // The marker has to be spelled exactly as in kLegenda: one that is not found stays in the
    // text, and its braces would reach Oracle.
    const QString permits = withFragment(QString::fromUtf8(kLegenda), u"{permitsReceivedIntoTheDaysLots}"_s,
                                         permitsReceivedIntoTheDaysLots());
    // This pass runs over the result of the first, so it also searches the permit fragment just
    // placed; the head-count fragment is not searched for the other marker.
    return statementLines(withFragment(permits, u"{permitHeadCount}"_s, permitHeadCount()));
}

QStringList R01SharedStatements::dataEmissaoRelatorio()
{
    return statementLines(kDataEmissaoRelatorio);
}

} // namespace r01
