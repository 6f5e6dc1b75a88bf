#include "reports/r01/R01ReceivingStatements.h"

#include "reports/r01/R01StatementText.h"

namespace r01 {

namespace {

// Levels, innermost first: 1 receipts per lot and permit (two variants, outer-joined to the
// farm and its city so that a farm without them keeps its animals), 2 counted rows (identified
// animals; permits without them), 3 per lot, destination and permit number, 4 rows with
// animals, 5 fixed columns and row index (Y), 6 middle-row rule (Z), 7 output.
constexpr const char* kRelatorioV8 = R"sql(
SELECT Z.GTA,
       Z.EMPRESA,
       Z.CODIGO_EMPRESA,
       Z.LINHA_PRODUCAO,
       Z.P_DATA_ABATE,
       Z.SEQUENCIA_QUEBRA,
       Z.SEQUENCIA,
       Z.CURRAL,
       Z.DATA_CHEGADA,
       Z.PECUARISTA,
       Z.PROPRIEDADE,
       Z.CIDADE,
       Z.QUANTIDADE_BOI,
       Z.QUANTIDADE_VACA,
       Z.QUANTIDADE_TOTAL,
       Z.SIGLA,
       Z.GTA,
       Z.QTDE_MOTIVO_NC,
       Z.USUARIO,
       Z.INDICE_SEQUENCIA,
       Z.SIF,
       Z.PRIORIDADE,
       Z.PLACA_CAMINHAO
  FROM (SELECT Y.SEQUENCIA SEQUENCIA_QUEBRA,
               DECODE(:p_listar_gta_serie,0, CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN TO_CHAR(Y.SEQUENCIA) ELSE ' ' END, TO_CHAR(Y.SEQUENCIA)) SEQUENCIA,
               DECODE(:p_listar_gta_serie,0, CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.CURRAL ELSE ' ' END, Y.CURRAL) CURRAL,
               DECODE(:p_listar_gta_serie,0, CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.DATA_CHEGADA ELSE NULL END, Y.DATA_CHEGADA) DATA_CHEGADA,
               DECODE(:p_listar_gta_serie,0, CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.PECUARISTA ELSE ' ' END, Y.PECUARISTA) PECUARISTA,
               DECODE(:p_listar_gta_serie,0, CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.PROPRIEDADE ELSE ' ' END, Y.PROPRIEDADE) PROPRIEDADE,
               DECODE(:p_listar_gta_serie,0, CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.CIDADE ELSE ' ' END, Y.CIDADE) CIDADE,
               DECODE(:p_listar_gta_serie,0, CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.GTA ELSE NULL END, Y.GTA) GTA,
               DECODE(:p_listar_gta_serie,0, CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.QTDE_MOTIVO_NC ELSE ' ' END, Y.QTDE_MOTIVO_NC) QTDE_MOTIVO_NC,
               Y.CODIGO_EMPRESA,
               Y.INDICE_SEQUENCIA,
               Y.SIF,
               Y.USUARIO,
               Y.LINHA_PRODUCAO,
               Y.QUANTIDADE_BOI,
               Y.QUANTIDADE_VACA,
               Y.QUANTIDADE_TOTAL,
               Y.PRIORIDADE,
               Y.SIGLA,
               Y.P_DATA_ABATE,
               Y.EMPRESA,
               Y.PLACA_CAMINHAO
          FROM (SELECT 'Serviço de Inspeção Federal - ' || X.LOCALIZACAO SIF,
                       TRIM(USER) USUARIO,
                       (X.QUANTIDADE_BOI + X.QUANTIDADE_VACA) QUANTIDADE_TOTAL,
                       ROW_NUMBER() OVER(PARTITION BY X.SEQUENCIA ORDER BY X.SEQUENCIA, X.PRIORIDADE, X.SIGLA) INDICE_SEQUENCIA,
                       :DATA_ABATE P_DATA_ABATE,
                       TRIM(X.QTDE_MOTIVO_NC) QTDE_MOTIVO_NC,
                       X.CODIGO_EMPRESA,
                       X.EMPRESA,
                       X.SEQUENCIA,
                       X.LINHA_PRODUCAO,
                       X.CURRAL,
                       X.PECUARISTA,
                       X.PROPRIEDADE,
                       X.CIDADE,
                       X.QUANTIDADE_BOI,
                       X.QUANTIDADE_VACA,
                       X.GTA,
                       X.PRIORIDADE,
                       X.SIGLA,
                       X.DATA_CHEGADA,
                       X.PLACA_CAMINHAO
                  FROM (SELECT X.CODIGO_EMPRESA,
                               X.EMPRESA,
                               X.LOCALIZACAO,
                               X.SIF,
                               X.LINHA_PRODUCAO,
                               X.SEQUENCIA,
                               X.PECUARISTA,
                               X.PROPRIEDADE,
                               X.CIDADE,
                               X.GTA,
                               X.CURRAL,
                               X.PRIORIDADE,
                               X.SIGLA,
                               X.QTDE_MOTIVO_NC,
                               X.DATA_CHEGADA,
                               X.PLACA_CAMINHAO,
                               SUM(X.QUANTIDADE_BOI) QUANTIDADE_BOI,
                               SUM(X.QUANTIDADE_VACA) QUANTIDADE_VACA
                          FROM (SELECT X.CODIGO_EMPRESA,
                                       X.EMPRESA,
                                       X.LOCALIZACAO,
                                       X.SIF,
                                       X.SEQUENCIA,
                                       X.LINHA_PRODUCAO,
                                       X.PECUARISTA,
                                       X.PROPRIEDADE,
                                       X.CIDADE,
                                       X.SIGLA,
                                       X.PRIORIDADE,
                                       X.PLACA_CAMINHAO,
                                       SUM(X.QUANTIDADE_BOI) QUANTIDADE_BOI,
                                       SUM(X.QUANTIDADE_VACA) QUANTIDADE_VACA,
                                       max( to_date(X.DATA_CHEGADA,'dd/mm/yyyy hh24:mi') ) DATA_CHEGADA,
                                       DECODE(:p_listar_gta_serie,0, SUBSTR(DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(X.ID_ORDEM_COMPRA_GADO, X.ID_LOTE_ABATE, :p_listar_gta_serie), 0, 500),X.NUMERO_GTA) GTA,
                                       DUVRA_PEC.PKG_LOTE_ABATE.CURRAIS(X.ID_LOTE_ABATE) CURRAL,
                                       DUVRA_PEC.PKG_DIA.MOTIVO_NC_PRE_ABATE(X.ID_ORDEM_COMPRA_GADO, X.ID_LOTE_ABATE, 0, X.DESTINO_ABATE) QTDE_MOTIVO_NC
                                  FROM (SELECT L.ID_LOTE_ABATE,
                                               E.CODIGO_EMPRESA,
                                               (E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL) EMPRESA,
                                               CASE WHEN (NOT (LI.SIF IS NULL)) AND (NOT (LI.LOCAL_PRODUCAO IS NULL)) THEN LI.SIF || ' - ' || LI.LOCAL_PRODUCAO ELSE E.SIF || ' - ' || NVL(LI.LOCAL_PRODUCAO, (E.CIDADE || '-' || E.UF)) END LOCALIZACAO,
                                               E.SIF,
                                               L.SEQUENCIA,
                                               L.DATA,
                                               L.ID_ORDEM_COMPRA_GADO,
                                               LI.ID_LINHA_PRODUCAO || ' - ' || LI.DESCRICAO LINHA_PRODUCAO,
                                               NVL(SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 0, 200), NVL(DECODE(O.ID_ENTIDADE_PROPRIETARIO, NULL, A.NOME, NULL), SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 0, 200))) PECUARISTA,
                                               recebimento.descricao_propriedade PROPRIEDADE,
                                               recebimento.cidade CIDADE,
                                               O.ID_PROPRIEDADE_RURAL,
                                               NVL(CASE WHEN D.SEXO = 'M' THEN 1 ELSE 0 END, 0) QUANTIDADE_BOI,
                                               NVL(CASE WHEN D.Sexo = 'F' THEN 1 ELSE 0 END, 0) QUANTIDADE_VACA,
                                               DA.ID_DESTINO_ABATE,
                                               DA.SIGLA,
                                               NVL(DA.PRIORIDADE, 99) PRIORIDADE,
                                               recebimento.max_data_chegada DATA_CHEGADA,
                                               L.ID_DESTINO_ABATE DESTINO_ABATE,
                                               recebimento.numero_gta NUMERO_GTA,
                                               recebimento.placa_caminhao PLACA_CAMINHAO
                                          FROM (select rc.id_lote_abate,
                                                       rc.id_gta,
                                                       rc.numero_gta,
                                                       rc.id_propriedade_rural,
                                                       rc.max_data_chegada,
                                                       rc.placa_caminhao,
                                                       pr.descricao descricao_propriedade,
                                                       decode(ci.id_cidade, null, null, ci.descricao||'-'||ci.uf) cidade
                                                  from (select l.id_lote_abate,
                                                               g.id_gta,
                                                               g.numero_gta,
                                                               max(r.id_propriedade_rural) id_propriedade_rural,
                                                               to_char(max(r.data_chegada),'dd/mm/yyyy hh24:mi') max_data_chegada,
                                                               r.placa_caminhao || decode(r.placa_caminhao, '','','-')||r.uf_placa placa_caminhao
                                                          from duvra_pec.lote_abate l,
                                                               duvra_pec.lote_abate_curral lc,
                                                               duvra_pec.item_recebimento_gado ir,
                                                               duvra_pec.recebimento_gado r,
                                                               duvra_pec.ordem_compra_gado oc,
                                                               duvra_pec.gta g
                                                         where l.id_lote_abate = lc.id_lote_abate
                                                           and lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                                           and r.id_recebimento_gado = ir.id_recebimento_gado
                                                           and oc.id_ordem_compra_gado = r.id_ordem_compra_gado
                                                           and g.id_recebimento_gado = r.id_recebimento_gado
                                                           and oc.id_linha_producao = :id_linha_producao
                                                           and lc.situacao = 'C'
                                                           and l.data = :DATA_ABATE
                                                         group by l.id_lote_abate, g.id_gta, g.numero_gta, g.serie, r.placa_caminhao, r.uf_placa) rc,
                                                       duvra_pec.propriedade_rural pr,
                                                       duvra_fin.cep cep,
                                                       duvra_fin.cidade ci
                                                 where pr.id_propriedade_rural(+) = rc.id_propriedade_rural
                                                   and cep.cep(+) = pr.cep
                                                   and ci.id_cidade(+) = cep.codigo_cidade) recebimento,
                                               DUVRA_VEN.ENTIDADE A,
                                               DUVRA_PEC.LOTE_ABATE L,
                                               DUVRA_PCP.LINHA_PRODUCAO LI,
                                               DUVRA_PEC.ORDEM_COMPRA_GADO O,
                                               DUVRA_FIS.EMPRESA E,
                                               DUVRA_PEC.DESTINO_ABATE DA,
                                               DUVRA_PEC.DIA D
                                         WHERE A.ID_ENTIDADE(+) = O.ID_ENTIDADE_ACESSOR
                                           AND recebimento.id_lote_abate = l.id_lote_abate
                                           AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                                           AND L.DATA = :DATA_ABATE
                                           AND O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO
                                           AND LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                                           AND O.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                                           AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
                                           AND D.ID_GTA = recebimento.ID_GTA
                                           AND DA.ID_DESTINO_ABATE = DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(recebimento.ID_GTA, D.ID_DIA, L.ID_LOTE_ABATE)
                                        UNION ALL
                                        SELECT L.ID_LOTE_ABATE,
                                               E.CODIGO_EMPRESA,
                                               (E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL) EMPRESA,
                                               CASE WHEN (NOT (LI.SIF IS NULL)) AND (NOT (LI.LOCAL_PRODUCAO IS NULL)) THEN LI.SIF || ' - ' || LI.LOCAL_PRODUCAO ELSE E.SIF || ' - ' || NVL(LI.LOCAL_PRODUCAO, (E.CIDADE || '-' || E.UF)) END LOCALIZACAO,
                                               E.SIF,
                                               L.SEQUENCIA,
                                               L.DATA,
                                               L.ID_ORDEM_COMPRA_GADO,
                                               LI.ID_LINHA_PRODUCAO || ' - ' || LI.DESCRICAO LINHA_PRODUCAO,
                                               NVL(SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 0, 200), NVL(DECODE(O.ID_ENTIDADE_PROPRIETARIO, NULL, A.NOME, NULL), SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 0, 200))) PECUARISTA,
                                               recebimento.descricao_propriedade PROPRIEDADE,
                                               recebimento.cidade CIDADE,
                                               O.ID_PROPRIEDADE_RURAL,
                                               recebimento.quantidade_macho QUANTIDADE_BOI,
                                               recebimento.quantidade_femea QUANTIDADE_VACA,
                                               DA.ID_DESTINO_ABATE,
                                               DA.SIGLA,
                                               NVL(DA.PRIORIDADE, 99) PRIORIDADE,
                                               recebimento.max_data_chegada DATA_CHEGADA,
                                               L.ID_DESTINO_ABATE DESTINO_ABATE,
                                               recebimento.numero_gta NUMERO_GTA,
                                               recebimento.placa_caminhao PLACA_CAMINHAO
                                          FROM (select rc.id_lote_abate,
                                                       rc.id_gta,
                                                       rc.numero_gta,
                                                       rc.id_propriedade_rural,
                                                       rc.max_data_chegada,
                                                       rc.placa_caminhao,
                                                       rc.quantidade_femea,
                                                       rc.quantidade_macho,
                                                       pr.descricao descricao_propriedade,
                                                       decode(ci.id_cidade, null, null, ci.descricao||'-'||ci.uf) cidade
                                                  from (select l.id_lote_abate,
                                                               g.id_gta,
                                                               g.numero_gta,
                                                               max(r.id_propriedade_rural) id_propriedade_rural,
                                                               to_char(max(r.data_chegada),'dd/mm/yyyy hh24:mi') max_data_chegada,
                                                               r.placa_caminhao || decode(r.placa_caminhao, '','','-')||r.uf_placa placa_caminhao,
                                                               sum(case when eg.sexo = 'F' then nvl(lc.quantidade,0)+nvl(lc.quantidade_rejeitado,0)+nvl(lc.quantidade_emergencia,0)+nvl(lc.quantidade_morto,0) else 0 end) quantidade_femea,
                                                               sum(case when eg.sexo = 'M' then nvl(lc.quantidade,0)+nvl(lc.quantidade_rejeitado,0)+nvl(lc.quantidade_emergencia,0)+nvl(lc.quantidade_morto,0) else 0 end) quantidade_macho
                                                          from duvra_pec.lote_abate l,
                                                               duvra_pec.lote_abate_curral lc,
                                                               duvra_pec.item_recebimento_gado ir,
                                                               duvra_pec.recebimento_gado r,
                                                               duvra_pec.ordem_compra_gado oc,
                                                               duvra_pec.gta g,
                                                               duvra_pec.especie_gado eg
                                                         where l.id_lote_abate = lc.id_lote_abate
                                                           and lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                                           and r.id_recebimento_gado = ir.id_recebimento_gado
                                                           and oc.id_ordem_compra_gado = r.id_ordem_compra_gado
                                                           and g.id_recebimento_gado = r.id_recebimento_gado
                                                           and oc.id_linha_producao = :id_linha_producao
                                                           and lc.situacao = 'C'
                                                           and l.data = :DATA_ABATE
                                                           and ir.id_especie_gado = eg.id_especie_gado
                                                         group by l.id_lote_abate, g.id_gta, g.numero_gta, g.serie, r.placa_caminhao, r.uf_placa) rc,
                                                       duvra_pec.propriedade_rural pr,
                                                       duvra_fin.cep cep,
                                                       duvra_fin.cidade ci
                                                 where pr.id_propriedade_rural(+) = rc.id_propriedade_rural
                                                   and cep.cep(+) = pr.cep
                                                   and ci.id_cidade(+) = cep.codigo_cidade) recebimento,
                                               DUVRA_VEN.ENTIDADE A,
                                               DUVRA_PEC.LOTE_ABATE L,
                                               DUVRA_PCP.LINHA_PRODUCAO LI,
                                               DUVRA_PEC.ORDEM_COMPRA_GADO O,
                                               DUVRA_FIS.EMPRESA E,
                                               DUVRA_PEC.DESTINO_ABATE DA
                                         WHERE A.ID_ENTIDADE(+) = O.ID_ENTIDADE_ACESSOR
                                           AND recebimento.id_lote_abate = l.id_lote_abate
                                           AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                                           AND L.DATA = :DATA_ABATE
                                           AND O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO
                                           AND LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                                           AND O.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                                           AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
                                           AND not exists (select 1 from duvra_pec.dia d where d.id_gta = recebimento.id_gta)
                                           AND DA.ID_DESTINO_ABATE = DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(recebimento.ID_GTA, 0, L.ID_LOTE_ABATE)) X
                                 GROUP BY X.ID_LOTE_ABATE,
                                          X.CODIGO_EMPRESA,
                                          X.EMPRESA,
                                          X.LOCALIZACAO,
                                          X.SIF,
                                          X.SEQUENCIA,
                                          X.DATA,
                                          X.ID_ORDEM_COMPRA_GADO,
                                          X.LINHA_PRODUCAO,
                                          X.PECUARISTA,
                                          X.PROPRIEDADE,
                                          X.ID_PROPRIEDADE_RURAL,
                                          X.CIDADE,
                                          X.SIGLA,
                                          X.ID_DESTINO_ABATE,
                                          X.PRIORIDADE,
                                          X.DESTINO_ABATE,
                                          X.NUMERO_GTA,
                                          X.PLACA_CAMINHAO) X
                         WHERE (nvl(QUANTIDADE_BOI,0) > 0 OR nvl(QUANTIDADE_VACA,0) > 0)
                         GROUP BY X.CODIGO_EMPRESA,
                                  X.EMPRESA,
                                  X.LOCALIZACAO,
                                  X.SIF,
                                  X.LINHA_PRODUCAO,
                                  X.SEQUENCIA,
                                  X.PECUARISTA,
                                  X.PROPRIEDADE,
                                  X.CIDADE,
                                  X.GTA,
                                  X.CURRAL,
                                  X.PRIORIDADE,
                                  X.SIGLA,
                                  X.QTDE_MOTIVO_NC,
                                  X.DATA_CHEGADA,
                                  X.PLACA_CAMINHAO) X) Y) Z
)sql";

// Version 6 follows the same levels without the permit number and the plate: level 1 is
// grouped by lot and permit alone, level 3 always takes the lot's permit list, and level 6
// applies the middle-row rule whatever the listing mode.
constexpr const char* kRelatorioV6 = R"sql(
SELECT Z.EMPRESA,
       Z.CODIGO_EMPRESA,
       Z.LINHA_PRODUCAO,
       Z.P_DATA_ABATE,
       Z.SEQUENCIA_QUEBRA,
       Z.SEQUENCIA,
       Z.CURRAL,
       Z.DATA_CHEGADA,
       Z.PECUARISTA,
       Z.PROPRIEDADE,
       Z.CIDADE,
       Z.QUANTIDADE_BOI,
       Z.QUANTIDADE_VACA,
       Z.QUANTIDADE_TOTAL,
       Z.SIGLA,
       Z.GTA,
       Z.QTDE_MOTIVO_NC,
       Z.USUARIO,
       Z.INDICE_SEQUENCIA,
       Z.SIF,
       Z.PRIORIDADE
  FROM (SELECT Y.SEQUENCIA SEQUENCIA_QUEBRA,
               CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN TO_CHAR(Y.SEQUENCIA) ELSE ' ' END SEQUENCIA,
               CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.CURRAL ELSE ' ' END CURRAL,
               CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.DATA_CHEGADA ELSE NULL END DATA_CHEGADA,
               CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.PECUARISTA ELSE ' ' END PECUARISTA,
               CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.PROPRIEDADE ELSE ' ' END PROPRIEDADE,
               CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.CIDADE ELSE ' ' END CIDADE,
               CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.GTA ELSE NULL END GTA,
               CASE WHEN Y.INDICE_SEQUENCIA = ROUND(MAX(Y.INDICE_SEQUENCIA) OVER(PARTITION BY Y.SEQUENCIA) / 2) THEN Y.QTDE_MOTIVO_NC ELSE ' ' END QTDE_MOTIVO_NC,
               Y.CODIGO_EMPRESA,
               Y.INDICE_SEQUENCIA,
               Y.SIF,
               Y.USUARIO,
               Y.LINHA_PRODUCAO,
               Y.QUANTIDADE_BOI,
               Y.QUANTIDADE_VACA,
               Y.QUANTIDADE_TOTAL,
               Y.PRIORIDADE,
               Y.SIGLA,
               Y.P_DATA_ABATE,
               Y.EMPRESA
          FROM (SELECT 'Serviço de Inspeção Federal - ' || X.LOCALIZACAO SIF,
                       TRIM(USER) USUARIO,
                       (X.QUANTIDADE_BOI + X.QUANTIDADE_VACA) QUANTIDADE_TOTAL,
                       ROW_NUMBER() OVER(PARTITION BY X.SEQUENCIA ORDER BY X.SEQUENCIA, X.PRIORIDADE, X.SIGLA) INDICE_SEQUENCIA,
                       :DATA_ABATE P_DATA_ABATE,
                       TRIM(X.QTDE_MOTIVO_NC) QTDE_MOTIVO_NC,
                       X.CODIGO_EMPRESA,
                       X.EMPRESA,
                       X.SEQUENCIA,
                       X.LINHA_PRODUCAO,
                       X.CURRAL,
                       X.PECUARISTA,
                       X.PROPRIEDADE,
                       X.CIDADE,
                       X.QUANTIDADE_BOI,
                       X.QUANTIDADE_VACA,
                       X.GTA,
                       X.PRIORIDADE,
                       X.SIGLA,
                       X.DATA_CHEGADA
                  FROM (SELECT X.CODIGO_EMPRESA,
                               X.EMPRESA,
                               X.LOCALIZACAO,
                               X.SIF,
                               X.LINHA_PRODUCAO,
                               X.SEQUENCIA,
                               X.PECUARISTA,
                               X.PROPRIEDADE,
                               X.CIDADE,
                               X.GTA,
                               X.CURRAL,
                               X.PRIORIDADE,
                               X.SIGLA,
                               X.QTDE_MOTIVO_NC,
                               X.DATA_CHEGADA,
                               SUM(X.QUANTIDADE_BOI) QUANTIDADE_BOI,
                               SUM(X.QUANTIDADE_VACA) QUANTIDADE_VACA
                          FROM (SELECT X.CODIGO_EMPRESA,
                                       X.EMPRESA,
                                       X.LOCALIZACAO,
                                       X.SIF,
                                       X.SEQUENCIA,
                                       X.LINHA_PRODUCAO,
                                       X.PECUARISTA,
                                       X.PROPRIEDADE,
                                       X.CIDADE,
                                       X.SIGLA,
                                       X.PRIORIDADE,
                                       SUM(X.QUANTIDADE_BOI) QUANTIDADE_BOI,
                                       SUM(X.QUANTIDADE_VACA) QUANTIDADE_VACA,
                                       max( to_date(X.DATA_CHEGADA,'dd/mm/yyyy hh24:mi') ) DATA_CHEGADA,
                                       SUBSTR(DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(X.ID_ORDEM_COMPRA_GADO, X.ID_LOTE_ABATE, :p_listar_gta_serie), 0, 500) GTA,
                                       DUVRA_PEC.PKG_LOTE_ABATE.CURRAIS(X.ID_LOTE_ABATE) CURRAL,
                                       DUVRA_PEC.PKG_DIA.MOTIVO_NC_PRE_ABATE(X.ID_ORDEM_COMPRA_GADO, X.ID_LOTE_ABATE, 0, X.DESTINO_ABATE) QTDE_MOTIVO_NC
                                  FROM (SELECT L.ID_LOTE_ABATE,
                                               E.CODIGO_EMPRESA,
                                               (E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL) EMPRESA,
                                               CASE WHEN (NOT (LI.SIF IS NULL)) AND (NOT (LI.LOCAL_PRODUCAO IS NULL)) THEN LI.SIF || ' - ' || LI.LOCAL_PRODUCAO ELSE E.SIF || ' - ' || NVL(LI.LOCAL_PRODUCAO, (E.CIDADE || '-' || E.UF)) END LOCALIZACAO,
                                               E.SIF,
                                               L.SEQUENCIA,
                                               L.DATA,
                                               L.ID_ORDEM_COMPRA_GADO,
                                               LI.ID_LINHA_PRODUCAO || ' - ' || LI.DESCRICAO LINHA_PRODUCAO,
                                               NVL(SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 0, 200), NVL(DECODE(O.ID_ENTIDADE_PROPRIETARIO, NULL, A.NOME, NULL), SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 0, 200))) PECUARISTA,
                                               recebimento.descricao_propriedade PROPRIEDADE,
                                               recebimento.cidade CIDADE,
                                               O.ID_PROPRIEDADE_RURAL,
                                               NVL(CASE WHEN D.SEXO = 'M' THEN 1 ELSE 0 END, 0) QUANTIDADE_BOI,
                                               NVL(CASE WHEN D.Sexo = 'F' THEN 1 ELSE 0 END, 0) QUANTIDADE_VACA,
                                               DA.ID_DESTINO_ABATE,
                                               DA.SIGLA,
                                               NVL(DA.PRIORIDADE, 99) PRIORIDADE,
                                               recebimento.max_data_chegada DATA_CHEGADA,
                                               L.ID_DESTINO_ABATE DESTINO_ABATE
                                          FROM (select rc.id_lote_abate,
                                                       rc.id_gta,
                                                       rc.id_propriedade_rural,
                                                       rc.max_data_chegada,
                                                       pr.descricao descricao_propriedade,
                                                       decode(ci.id_cidade, null, null, ci.descricao||'-'||ci.uf) cidade
                                                  from (select l.id_lote_abate,
                                                               g.id_gta,
                                                               max(r.id_propriedade_rural) id_propriedade_rural,
                                                               to_char(max(r.data_chegada),'dd/mm/yyyy hh24:mi') max_data_chegada
                                                          from duvra_pec.lote_abate l,
                                                               duvra_pec.lote_abate_curral lc,
                                                               duvra_pec.item_recebimento_gado ir,
                                                               duvra_pec.recebimento_gado r,
                                                               duvra_pec.ordem_compra_gado oc,
                                                               duvra_pec.gta g
                                                         where l.id_lote_abate = lc.id_lote_abate
                                                           and lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                                           and r.id_recebimento_gado = ir.id_recebimento_gado
                                                           and oc.id_ordem_compra_gado = r.id_ordem_compra_gado
                                                           and g.id_recebimento_gado = r.id_recebimento_gado
                                                           and oc.id_linha_producao = :id_linha_producao
                                                           and lc.situacao = 'C'
                                                           and l.data = :DATA_ABATE
                                                         group by l.id_lote_abate, g.id_gta) rc,
                                                       duvra_pec.propriedade_rural pr,
                                                       duvra_fin.cep cep,
                                                       duvra_fin.cidade ci
                                                 where pr.id_propriedade_rural(+) = rc.id_propriedade_rural
                                                   and cep.cep(+) = pr.cep
                                                   and ci.id_cidade(+) = cep.codigo_cidade) recebimento,
                                               DUVRA_VEN.ENTIDADE A,
                                               DUVRA_PEC.LOTE_ABATE L,
                                               DUVRA_PCP.LINHA_PRODUCAO LI,
                                               DUVRA_PEC.ORDEM_COMPRA_GADO O,
                                               DUVRA_FIS.EMPRESA E,
                                               DUVRA_PEC.DESTINO_ABATE DA,
                                               DUVRA_PEC.DIA D
                                         WHERE A.ID_ENTIDADE(+) = O.ID_ENTIDADE_ACESSOR
                                           AND recebimento.id_lote_abate = l.id_lote_abate
                                           AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                                           AND L.DATA = :DATA_ABATE
                                           AND O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO
                                           AND LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                                           AND O.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                                           AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
                                           AND D.ID_GTA = recebimento.ID_GTA
                                           AND DA.ID_DESTINO_ABATE = DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(recebimento.ID_GTA, D.ID_DIA, L.ID_LOTE_ABATE)
                                        UNION ALL
                                        SELECT L.ID_LOTE_ABATE,
                                               E.CODIGO_EMPRESA,
                                               (E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL) EMPRESA,
                                               CASE WHEN (NOT (LI.SIF IS NULL)) AND (NOT (LI.LOCAL_PRODUCAO IS NULL)) THEN LI.SIF || ' - ' || LI.LOCAL_PRODUCAO ELSE E.SIF || ' - ' || NVL(LI.LOCAL_PRODUCAO, (E.CIDADE || '-' || E.UF)) END LOCALIZACAO,
                                               E.SIF,
                                               L.SEQUENCIA,
                                               L.DATA,
                                               L.ID_ORDEM_COMPRA_GADO,
                                               LI.ID_LINHA_PRODUCAO || ' - ' || LI.DESCRICAO LINHA_PRODUCAO,
                                               NVL(SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 0, 200), NVL(DECODE(O.ID_ENTIDADE_PROPRIETARIO, NULL, A.NOME, NULL), SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 0, 200))) PECUARISTA,
                                               recebimento.descricao_propriedade PROPRIEDADE,
                                               recebimento.cidade CIDADE,
                                               O.ID_PROPRIEDADE_RURAL,
                                               recebimento.quantidade_macho QUANTIDADE_BOI,
                                               recebimento.quantidade_femea QUANTIDADE_VACA,
                                               DA.ID_DESTINO_ABATE,
                                               DA.SIGLA,
                                               NVL(DA.PRIORIDADE, 99) PRIORIDADE,
                                               recebimento.max_data_chegada DATA_CHEGADA,
                                               L.ID_DESTINO_ABATE DESTINO_ABATE
                                          FROM (select rc.id_lote_abate,
                                                       rc.id_gta,
                                                       rc.id_propriedade_rural,
                                                       rc.max_data_chegada,
                                                       rc.quantidade_femea,
                                                       rc.quantidade_macho,
                                                       pr.descricao descricao_propriedade,
                                                       decode(ci.id_cidade, null, null, ci.descricao||'-'||ci.uf) cidade
                                                  from (select l.id_lote_abate,
                                                               g.id_gta,
                                                               max(r.id_propriedade_rural) id_propriedade_rural,
                                                               to_char(max(r.data_chegada),'dd/mm/yyyy hh24:mi') max_data_chegada,
                                                               sum(case when eg.sexo = 'F' then nvl(lc.quantidade,0)+nvl(lc.quantidade_rejeitado,0)+nvl(lc.quantidade_emergencia,0)+nvl(lc.quantidade_morto,0) else 0 end) quantidade_femea,
                                                               sum(case when eg.sexo = 'M' then nvl(lc.quantidade,0)+nvl(lc.quantidade_rejeitado,0)+nvl(lc.quantidade_emergencia,0)+nvl(lc.quantidade_morto,0) else 0 end) quantidade_macho
                                                          from duvra_pec.lote_abate l,
                                                               duvra_pec.lote_abate_curral lc,
                                                               duvra_pec.item_recebimento_gado ir,
                                                               duvra_pec.recebimento_gado r,
                                                               duvra_pec.ordem_compra_gado oc,
                                                               duvra_pec.gta g,
                                                               duvra_pec.especie_gado eg
                                                         where l.id_lote_abate = lc.id_lote_abate
                                                           and lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                                           and r.id_recebimento_gado = ir.id_recebimento_gado
                                                           and oc.id_ordem_compra_gado = r.id_ordem_compra_gado
                                                           and g.id_recebimento_gado = r.id_recebimento_gado
                                                           and oc.id_linha_producao = :id_linha_producao
                                                           and lc.situacao = 'C'
                                                           and l.data = :DATA_ABATE
                                                           and ir.id_especie_gado = eg.id_especie_gado
                                                         group by l.id_lote_abate, g.id_gta) rc,
                                                       duvra_pec.propriedade_rural pr,
                                                       duvra_fin.cep cep,
                                                       duvra_fin.cidade ci
                                                 where pr.id_propriedade_rural(+) = rc.id_propriedade_rural
                                                   and cep.cep(+) = pr.cep
                                                   and ci.id_cidade(+) = cep.codigo_cidade) recebimento,
                                               DUVRA_VEN.ENTIDADE A,
                                               DUVRA_PEC.LOTE_ABATE L,
                                               DUVRA_PCP.LINHA_PRODUCAO LI,
                                               DUVRA_PEC.ORDEM_COMPRA_GADO O,
                                               DUVRA_FIS.EMPRESA E,
                                               DUVRA_PEC.DESTINO_ABATE DA
                                         WHERE A.ID_ENTIDADE(+) = O.ID_ENTIDADE_ACESSOR
                                           AND recebimento.id_lote_abate = l.id_lote_abate
                                           AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                                           AND L.DATA = :DATA_ABATE
                                           AND O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO
                                           AND LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                                           AND O.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                                           AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
                                           AND not exists (select 1 from duvra_pec.dia d where d.id_gta = recebimento.id_gta)
                                           AND DA.ID_DESTINO_ABATE = DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(recebimento.ID_GTA, 0, L.ID_LOTE_ABATE)) X
                                 GROUP BY X.ID_LOTE_ABATE,
                                          X.CODIGO_EMPRESA,
                                          X.EMPRESA,
                                          X.LOCALIZACAO,
                                          X.SIF,
                                          X.SEQUENCIA,
                                          X.DATA,
                                          X.ID_ORDEM_COMPRA_GADO,
                                          X.LINHA_PRODUCAO,
                                          X.PECUARISTA,
                                          X.PROPRIEDADE,
                                          X.ID_PROPRIEDADE_RURAL,
                                          X.CIDADE,
                                          X.SIGLA,
                                          X.ID_DESTINO_ABATE,
                                          X.PRIORIDADE,
                                          X.DESTINO_ABATE) X
                         WHERE (nvl(QUANTIDADE_BOI,0) > 0 OR nvl(QUANTIDADE_VACA,0) > 0)
                         GROUP BY X.CODIGO_EMPRESA,
                                  X.EMPRESA,
                                  X.LOCALIZACAO,
                                  X.SIF,
                                  X.LINHA_PRODUCAO,
                                  X.SEQUENCIA,
                                  X.PECUARISTA,
                                  X.PROPRIEDADE,
                                  X.CIDADE,
                                  X.GTA,
                                  X.CURRAL,
                                  X.PRIORIDADE,
                                  X.SIGLA,
                                  X.QTDE_MOTIVO_NC,
                                  X.DATA_CHEGADA) X) Y) Z
)sql";

} // namespace

QStringList R01ReceivingStatements::versao8()
{
    return statementLines(kRelatorioV8) << ordem();
}

QStringList R01ReceivingStatements::versao6()
{
    return statementLines(kRelatorioV6) << ordem();
}

QStringList R01ReceivingStatements::forVersion(R01Version version)
{
    return version == R01Version::V6 ? versao6() : versao8();
}

QString R01ReceivingStatements::ordem()
{
    return QStringLiteral(" ORDER BY Z.SEQUENCIA_QUEBRA, Z.INDICE_SEQUENCIA");
}

} // namespace r01
