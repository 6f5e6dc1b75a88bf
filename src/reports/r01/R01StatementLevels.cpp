#include "reports/r01/R01StatementLevels.h"

#include "reports/r01/R01StatementText.h"

#include <QStringList>

namespace r01 {

using namespace Qt::StringLiterals;

namespace {

// The two sources of level 2 and the level-1 variant that feeds each.
enum class AnimalCount {
    // One row per individual animal record of the permit (DUVRA_PEC.DIA).
    IdentifiedAnimals,
    // Permits without individual records: the corral-lot quantities, split by the species' sex.
    CorralQuantities,
};

// Level 6: where the descriptive columns of a lot sequence stand.
enum class MiddleRowRule {
    ByRangeOnly, // on the middle row in "Por Faixa" (mode 0), on every row in "Toda Numeração"
    Always, // on the middle row whatever the mode
};

PermitDetail permitDetailOf(R01Version version)
{
    return version == R01Version::V8 ? PermitDetail::NumberAndPlate : PermitDetail::LotPermitList;
}

MiddleRowRule middleRowRuleOf(R01Version version)
{
    return version == R01Version::V8 ? MiddleRowRule::ByRangeOnly : MiddleRowRule::Always;
}

// Level 1, receipts per lot and permit (recebimento): the links in situation 'C' between a lot
// of the slaughter date and the items of a receiving whose purchase order is on the line, one
// row per lot and permit, outer-joined to the receiving's farm and the farm's city so that a
// farm without them keeps its animals.
QString receipts(AnimalCount count, PermitDetail detail)
{
    const bool numberAndPlate = detail == PermitDetail::NumberAndPlate;
    const bool corral = count == AnimalCount::CorralQuantities;

    SelectText perPermit;
    perPermit.keywords = Keywords::Lower;
    perPermit.columns = QStringList{u"l.id_lote_abate"_s, u"g.id_gta"_s};
    if (numberAndPlate)
        perPermit.columns << u"g.numero_gta"_s;
    perPermit.columns << u"max(r.id_propriedade_rural) id_propriedade_rural"_s
                      << u"to_char(max(r.data_chegada),'dd/mm/yyyy hh24:mi') max_data_chegada"_s;
    if (numberAndPlate)
        perPermit.columns << u"r.placa_caminhao || decode(r.placa_caminhao, '','','-')||r.uf_placa placa_caminhao"_s;
    if (corral) {
        // Normal, rejected, emergency and dead animals, a missing quantity counted as 0.
        const QString heads = u"nvl(lc.quantidade,0)+nvl(lc.quantidade_rejeitado,0)+nvl(lc.quantidade_emergencia,0)"
                              u"+nvl(lc.quantidade_morto,0)"_s;
        perPermit.columns << u"sum(case when eg.sexo = 'F' then "_s + heads + u" else 0 end) quantidade_femea"_s
                          << u"sum(case when eg.sexo = 'M' then "_s + heads + u" else 0 end) quantidade_macho"_s;
    }
    perPermit.sources = QStringList{
        u"duvra_pec.lote_abate l"_s,       u"duvra_pec.lote_abate_curral lc"_s, u"duvra_pec.item_recebimento_gado ir"_s,
        u"duvra_pec.recebimento_gado r"_s, u"duvra_pec.ordem_compra_gado oc"_s, u"duvra_pec.gta g"_s,
    };
    if (corral)
        perPermit.sources << u"duvra_pec.especie_gado eg"_s;
    perPermit.conditions = QStringList{
        u"l.id_lote_abate = lc.id_lote_abate"_s,
        u"lc.id_item_recebimento_gado = ir.id_item_recebimento_gado"_s,
        u"r.id_recebimento_gado = ir.id_recebimento_gado"_s,
        u"oc.id_ordem_compra_gado = r.id_ordem_compra_gado"_s,
        u"g.id_recebimento_gado = r.id_recebimento_gado"_s,
        u"oc.id_linha_producao = :id_linha_producao"_s,
        u"lc.situacao = 'C'"_s,
        u"l.data = :DATA_ABATE"_s,
    };
    if (corral)
        perPermit.conditions << u"ir.id_especie_gado = eg.id_especie_gado"_s;
    perPermit.groupBy =
        QStringList{numberAndPlate ? u"l.id_lote_abate, g.id_gta, g.numero_gta, g.serie, r.placa_caminhao, r.uf_placa"_s
                                   : u"l.id_lote_abate, g.id_gta"_s};

    SelectText withFarm;
    withFarm.keywords = Keywords::Lower;
    withFarm.columns = QStringList{u"rc.id_lote_abate"_s, u"rc.id_gta"_s};
    if (numberAndPlate)
        withFarm.columns << u"rc.numero_gta"_s;
    withFarm.columns << u"rc.id_propriedade_rural"_s << u"rc.max_data_chegada"_s;
    if (numberAndPlate)
        withFarm.columns << u"rc.placa_caminhao"_s;
    if (corral)
        withFarm.columns << u"rc.quantidade_femea"_s << u"rc.quantidade_macho"_s;
    withFarm.columns << u"pr.descricao descricao_propriedade"_s
                     << u"decode(ci.id_cidade, null, null, ci.descricao||'-'||ci.uf) cidade"_s;
    withFarm.sources = QStringList{subquery(perPermit.text(), u"rc"_s), u"duvra_pec.propriedade_rural pr"_s,
                                   u"duvra_fin.cep cep"_s, u"duvra_fin.cidade ci"_s};
    withFarm.conditions = QStringList{
        u"pr.id_propriedade_rural(+) = rc.id_propriedade_rural"_s,
        u"cep.cep(+) = pr.cep"_s,
        u"ci.id_cidade(+) = cep.codigo_cidade"_s,
    };
    return withFarm.text();
}

// One source of level 2: the receipts with their lot, line, order, company, the order's
// assessor entity (outer join) and the destination the host names for the animal or permit,
// when that destination has a traceability classification.
QString countedSource(AnimalCount count, PermitDetail detail)
{
    const bool identified = count == AnimalCount::IdentifiedAnimals;

    SelectText source;
    source.columns = QStringList{
        u"L.ID_LOTE_ABATE"_s,
        u"E.CODIGO_EMPRESA"_s,
        u"(E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL) EMPRESA"_s,
        u"CASE WHEN (NOT (LI.SIF IS NULL)) AND (NOT (LI.LOCAL_PRODUCAO IS NULL)) THEN LI.SIF || ' - ' || "
        u"LI.LOCAL_PRODUCAO ELSE E.SIF || ' - ' || NVL(LI.LOCAL_PRODUCAO, (E.CIDADE || '-' || E.UF)) END LOCALIZACAO"_s,
        u"E.SIF"_s,
        u"L.SEQUENCIA"_s,
        u"L.DATA"_s,
        u"L.ID_ORDEM_COMPRA_GADO"_s,
        u"LI.ID_LINHA_PRODUCAO || ' - ' || LI.DESCRICAO LINHA_PRODUCAO"_s,
        u"NVL(SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 0, 200), "
        u"NVL(DECODE(O.ID_ENTIDADE_PROPRIETARIO, NULL, A.NOME, NULL), "
        u"SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 0, 200))) PECUARISTA"_s,
        u"recebimento.descricao_propriedade PROPRIEDADE"_s,
        u"recebimento.cidade CIDADE"_s,
        u"O.ID_PROPRIEDADE_RURAL"_s,
    };
    if (identified)
        source.columns << u"NVL(CASE WHEN D.SEXO = 'M' THEN 1 ELSE 0 END, 0) QUANTIDADE_BOI"_s
                       << u"NVL(CASE WHEN D.Sexo = 'F' THEN 1 ELSE 0 END, 0) QUANTIDADE_VACA"_s;
    else
        source.columns << u"recebimento.quantidade_macho QUANTIDADE_BOI"_s
                       << u"recebimento.quantidade_femea QUANTIDADE_VACA"_s;
    source.columns << u"DA.ID_DESTINO_ABATE"_s << u"DA.SIGLA"_s << u"NVL(DA.PRIORIDADE, 99) PRIORIDADE"_s
                   << u"recebimento.max_data_chegada DATA_CHEGADA"_s << u"L.ID_DESTINO_ABATE DESTINO_ABATE"_s;
    if (detail == PermitDetail::NumberAndPlate)
        source.columns << u"recebimento.numero_gta NUMERO_GTA"_s << u"recebimento.placa_caminhao PLACA_CAMINHAO"_s;

    source.sources = QStringList{
        subquery(receipts(count, detail), u"recebimento"_s),
        u"DUVRA_VEN.ENTIDADE A"_s,
        u"DUVRA_PEC.LOTE_ABATE L"_s,
        u"DUVRA_PCP.LINHA_PRODUCAO LI"_s,
        u"DUVRA_PEC.ORDEM_COMPRA_GADO O"_s,
        u"DUVRA_FIS.EMPRESA E"_s,
        u"DUVRA_PEC.DESTINO_ABATE DA"_s,
    };
    if (identified)
        source.sources << u"DUVRA_PEC.DIA D"_s;

    source.conditions = QStringList{
        u"A.ID_ENTIDADE(+) = O.ID_ENTIDADE_ACESSOR"_s,
        u"recebimento.id_lote_abate = l.id_lote_abate"_s,
        u"L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"_s,
        u"L.DATA = :DATA_ABATE"_s,
        u"O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO"_s,
        u"LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"_s,
        u"O.CODIGO_EMPRESA = E.CODIGO_EMPRESA"_s,
        u"DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL"_s,
    };
    // The host names the destination of one animal, or with 0 of the whole permit.
    const QString animal = identified ? u"D.ID_DIA"_s : u"0"_s;
    source.conditions << (identified
                              ? u"D.ID_GTA = recebimento.ID_GTA"_s
                              : u"not exists (select 1 from duvra_pec.dia d where d.id_gta = recebimento.id_gta)"_s)
                      << u"DA.ID_DESTINO_ABATE = DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA("
                         u"recebimento.ID_GTA, "_s
            + animal + u", L.ID_LOTE_ABATE)"_s;
    return source.text();
}

// Level 2, counted rows: a permit with individual animal records is counted from them alone,
// a permit without any from its corral-lot quantities.
QString countedRows(PermitDetail detail)
{
    return unionAll(countedSource(AnimalCount::IdentifiedAnimals, detail),
                    countedSource(AnimalCount::CorralQuantities, detail));
}

// Level 3, per lot and destination (and, in version 8, permit number and plate): the counts
// summed, the latest arrival to the minute, and what the host writes for the lot.
QString perLotAndDestination(PermitDetail detail)
{
    const bool numberAndPlate = detail == PermitDetail::NumberAndPlate;
    const QString permitList = u"SUBSTR(DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(X.ID_ORDEM_COMPRA_GADO, "
                               u"X.ID_LOTE_ABATE, :p_listar_gta_serie), 0, 500)"_s;

    SelectText level;
    level.columns = QStringList{
        u"X.CODIGO_EMPRESA"_s, u"X.EMPRESA"_s,        u"X.LOCALIZACAO"_s, u"X.SIF"_s,
        u"X.SEQUENCIA"_s,      u"X.LINHA_PRODUCAO"_s, u"X.PECUARISTA"_s,  u"X.PROPRIEDADE"_s,
        u"X.CIDADE"_s,         u"X.SIGLA"_s,          u"X.PRIORIDADE"_s,
    };
    if (numberAndPlate)
        level.columns << u"X.PLACA_CAMINHAO"_s;
    level.columns << u"SUM(X.QUANTIDADE_BOI) QUANTIDADE_BOI"_s << u"SUM(X.QUANTIDADE_VACA) QUANTIDADE_VACA"_s
                  << u"max( to_date(X.DATA_CHEGADA,'dd/mm/yyyy hh24:mi') ) DATA_CHEGADA"_s
                  << (numberAndPlate ? u"DECODE(:p_listar_gta_serie,0, "_s + permitList + u",X.NUMERO_GTA) GTA"_s
                                     : permitList + u" GTA"_s)
                  << u"DUVRA_PEC.PKG_LOTE_ABATE.CURRAIS(X.ID_LOTE_ABATE) CURRAL"_s
                  << u"DUVRA_PEC.PKG_DIA.MOTIVO_NC_PRE_ABATE(X.ID_ORDEM_COMPRA_GADO, X.ID_LOTE_ABATE, 0, "
                     u"X.DESTINO_ABATE) QTDE_MOTIVO_NC"_s;
    level.sources = QStringList{subquery(countedRows(detail), u"X"_s)};
    level.groupBy = QStringList{
        u"X.ID_LOTE_ABATE"_s,
        u"X.CODIGO_EMPRESA"_s,
        u"X.EMPRESA"_s,
        u"X.LOCALIZACAO"_s,
        u"X.SIF"_s,
        u"X.SEQUENCIA"_s,
        u"X.DATA"_s,
        u"X.ID_ORDEM_COMPRA_GADO"_s,
        u"X.LINHA_PRODUCAO"_s,
        u"X.PECUARISTA"_s,
        u"X.PROPRIEDADE"_s,
        u"X.ID_PROPRIEDADE_RURAL"_s,
        u"X.CIDADE"_s,
        u"X.SIGLA"_s,
        u"X.ID_DESTINO_ABATE"_s,
        u"X.PRIORIDADE"_s,
        u"X.DESTINO_ABATE"_s,
    };
    if (numberAndPlate)
        level.groupBy << u"X.NUMERO_GTA"_s << u"X.PLACA_CAMINHAO"_s;
    return level.text();
}

// Level 4, rows with animals: the lot, the permit number and the destination are no longer
// keys, so in "Por Faixa" the permits of one lot sequence that agree on the rest make one row.
QString rowsWithAnimals(PermitDetail detail)
{
    SelectText level;
    level.groupBy = QStringList{
        u"X.CODIGO_EMPRESA"_s, u"X.EMPRESA"_s,
        u"X.LOCALIZACAO"_s,    u"X.SIF"_s,
        u"X.LINHA_PRODUCAO"_s, u"X.SEQUENCIA"_s,
        u"X.PECUARISTA"_s,     u"X.PROPRIEDADE"_s,
        u"X.CIDADE"_s,         u"X.GTA"_s,
        u"X.CURRAL"_s,         u"X.PRIORIDADE"_s,
        u"X.SIGLA"_s,          u"X.QTDE_MOTIVO_NC"_s,
        u"X.DATA_CHEGADA"_s,
    };
    if (detail == PermitDetail::NumberAndPlate)
        level.groupBy << u"X.PLACA_CAMINHAO"_s;
    level.columns = level.groupBy;
    level.columns << u"SUM(X.QUANTIDADE_BOI) QUANTIDADE_BOI"_s << u"SUM(X.QUANTIDADE_VACA) QUANTIDADE_VACA"_s;
    level.sources = QStringList{subquery(perLotAndDestination(detail), u"X"_s)};
    level.conditions = QStringList{u"(nvl(QUANTIDADE_BOI,0) > 0 OR nvl(QUANTIDADE_VACA,0) > 0)"_s};
    return level.text();
}

// Level 6, the middle-row rule (Z): row ⌈n/2⌉ of a lot sequence of n rows keeps the
// descriptive columns, the others hold one space (null for GTA and the arrival).
QString middleRows(R01Version version)
{
    const MiddleRowRule rule = middleRowRuleOf(version);
    const auto onMiddleRow = [rule](const QString& value, const QString& otherwise, const QString& name) {
        const QString middle = u"CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY "
                               u"Y.SEQUENCIA) / 2) THEN "_s
            + value + u" ELSE "_s + otherwise + u" END"_s;
        if (rule == MiddleRowRule::ByRangeOnly)
            return u"DECODE(:p_listar_gta_serie,0, "_s + middle + u", "_s + value + u") "_s + name;
        return middle + u' ' + name;
    };
    const QString blank = u"' '"_s;
    const QString null = u"NULL"_s;

    SelectText level;
    level.columns = QStringList{
        u"Y.SEQUENCIA SEQUENCIA_QUEBRA"_s,
        onMiddleRow(u"TO_CHAR(Y.SEQUENCIA)"_s, blank, u"SEQUENCIA"_s),
        onMiddleRow(u"Y.CURRAL"_s, blank, u"CURRAL"_s),
        onMiddleRow(u"Y.DATA_CHEGADA"_s, null, u"DATA_CHEGADA"_s),
        onMiddleRow(u"Y.PECUARISTA"_s, blank, u"PECUARISTA"_s),
        onMiddleRow(u"Y.PROPRIEDADE"_s, blank, u"PROPRIEDADE"_s),
        onMiddleRow(u"Y.CIDADE"_s, blank, u"CIDADE"_s),
        onMiddleRow(u"Y.GTA"_s, null, u"GTA"_s),
        onMiddleRow(u"Y.QTDE_MOTIVO_NC"_s, blank, u"QTDE_MOTIVO_NC"_s),
        u"Y.CODIGO_EMPRESA"_s,
        u"Y.INDICE_SEQUENCIA"_s,
        u"Y.SIF"_s,
        u"Y.USUARIO"_s,
        u"Y.LINHA_PRODUCAO"_s,
        u"Y.QUANTIDADE_BOI"_s,
        u"Y.QUANTIDADE_VACA"_s,
        u"Y.QUANTIDADE_TOTAL"_s,
        u"Y.PRIORIDADE"_s,
        u"Y.SIGLA"_s,
        u"Y.P_DATA_ABATE"_s,
        u"Y.EMPRESA"_s,
    };
    const PermitDetail detail = permitDetailOf(version);
    if (detail == PermitDetail::NumberAndPlate)
        level.columns << u"Y.PLACA_CAMINHAO"_s;
    level.sources = QStringList{subquery(receivingRows(detail), u"Y"_s)};
    return level.text();
}

} // namespace

// Level 5, fixed columns and row index (Y when the receiving query reads it).
QString receivingRows(PermitDetail detail)
{
    SelectText level;
    level.columns = QStringList{
        u"'Serviço de Inspeção Federal - ' || X.LOCALIZACAO SIF"_s,
        u"TRIM(USER) USUARIO"_s,
        u"(X.QUANTIDADE_BOI + X.QUANTIDADE_VACA) QUANTIDADE_TOTAL"_s,
        u"ROW_NUMBER() OVER(PARTITION BY X.SEQUENCIA ORDER BY X.SEQUENCIA, X.PRIORIDADE, X.SIGLA) INDICE_SEQUENCIA"_s,
        u":DATA_ABATE P_DATA_ABATE"_s,
        u"TRIM(X.QTDE_MOTIVO_NC) QTDE_MOTIVO_NC"_s,
        u"X.CODIGO_EMPRESA"_s,
        u"X.EMPRESA"_s,
        u"X.SEQUENCIA"_s,
        u"X.LINHA_PRODUCAO"_s,
        u"X.CURRAL"_s,
        u"X.PECUARISTA"_s,
        u"X.PROPRIEDADE"_s,
        u"X.CIDADE"_s,
        u"X.QUANTIDADE_BOI"_s,
        u"X.QUANTIDADE_VACA"_s,
        u"X.GTA"_s,
        u"X.PRIORIDADE"_s,
        u"X.SIGLA"_s,
        u"X.DATA_CHEGADA"_s,
    };
    if (detail == PermitDetail::NumberAndPlate)
        level.columns << u"X.PLACA_CAMINHAO"_s;
    level.sources = QStringList{subquery(rowsWithAnimals(detail), u"X"_s)};
    return level.text();
}

// Level 7, output: version 8 lists GTA first and seventeenth and the plate last.
QStringList receivingColumns(R01Version version)
{
    QStringList columns;
    if (version == R01Version::V8)
        columns << u"GTA"_s;
    columns << u"EMPRESA"_s << u"CODIGO_EMPRESA"_s << u"LINHA_PRODUCAO"_s << u"P_DATA_ABATE"_s << u"SEQUENCIA_QUEBRA"_s
            << u"SEQUENCIA"_s << u"CURRAL"_s << u"DATA_CHEGADA"_s << u"PECUARISTA"_s << u"PROPRIEDADE"_s << u"CIDADE"_s
            << u"QUANTIDADE_BOI"_s << u"QUANTIDADE_VACA"_s << u"QUANTIDADE_TOTAL"_s << u"SIGLA"_s << u"GTA"_s
            << u"QTDE_MOTIVO_NC"_s << u"USUARIO"_s << u"INDICE_SEQUENCIA"_s << u"SIF"_s << u"PRIORIDADE"_s;
    if (version == R01Version::V8)
        columns << u"PLACA_CAMINHAO"_s;
    return columns;
}

QString receivingQuery(R01Version version)
{
    SelectText output;
    for (const QString& column : receivingColumns(version))
        output.columns << u"Z."_s + column;
    output.sources = QStringList{subquery(middleRows(version), u"Z"_s)};
    return output.text();
}

} // namespace r01
