SELECT MOTIVO, DESCRICAO, QTDE
  FROM (SELECT T.MOTIVO,
               T.DESCRICAO,
               T.QTDE_DIA,
               T.QTDE_GTA,
               T.QTDE_SEM_DIA,
               T.QTDE_ABATE_SANITARIO,
               (T.QTDE_DIA + T.QTDE_GTA + T.QTDE_SEM_DIA + T.QTDE_ABATE_SANITARIO) QTDE
          FROM (SELECT S.MOTIVO,
                       S.DESCRICAO,
                       SUM(DECODE(S.COLUNA, 'DIA', S.QUANTIDADE, 0)) QTDE_DIA,
                       SUM(DECODE(S.COLUNA, 'GTA', S.QUANTIDADE, 0)) QTDE_GTA,
                       SUM(DECODE(S.COLUNA, 'SEM_DIA', S.QUANTIDADE, 0)) QTDE_SEM_DIA,
                       SUM(DECODE(S.COLUNA, 'ABATE SANITARIO', S.QUANTIDADE, 0)) QTDE_ABATE_SANITARIO
                  FROM (SELECT U.MOTIVO, U.DESCRICAO, U.COLUNA, SUM(U.QUANTIDADE) QUANTIDADE
                          FROM (-- disqualified identified animals
                                SELECT m.codigo MOTIVO, m.descricao DESCRICAO, 'DIA' COLUNA, COUNT(*) QUANTIDADE
                                  FROM DUVRA_PEC.DIA D,
                                       DUVRA_PEC.MOTIVO_DESCLASSIFICACAO M,
                                       DUVRA_PEC.HISTORICO_ANOMALIA_DIA HD
                                 WHERE D.ID_GTA IN (SELECT DISTINCT g.Id_Gta
                                                      FROM duvra_pec.gta g,
                                                           duvra_pec.recebimento_gado r,
                                                           duvra_pec.item_recebimento_gado ir,
                                                           duvra_pec.lote_abate_curral lc,
                                                           duvra_pec.lote_abate l,
                                                           duvra_pec.ordem_compra_gado o
                                                     WHERE g.id_recebimento_gado = r.id_recebimento_gado
                                                       AND r.id_recebimento_gado = ir.id_recebimento_gado
                                                       AND ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
                                                       AND lc.id_lote_abate = l.id_lote_abate
                                                       AND l.data = :data_abate
                                                       AND r.id_ordem_compra_gado = o.id_ordem_compra_gado
                                                       AND o.id_linha_producao = :id_linha_producao)
                                   AND d.desclassificado = 1
                                   AND HD.ID_DIA = D.ID_DIA
                                   AND HD.motivo_desclassificacao = m.sigla
                                   AND M.VISIB_CURRAL = 1
                                   AND NOT EXISTS (SELECT 1
                                                     FROM DUVRA_PEC.DIA D1,
                                                          DUVRA_PEC.GTA G1,
                                                          DUVRA_PEC.MOTIVO_DESCLASSIFICACAO M1
                                                    WHERE D1.ID_DIA = D.ID_DIA
                                                      AND D1.ID_GTA IN (SELECT DISTINCT g.Id_Gta
                                                                          FROM duvra_pec.gta g,
                                                                               duvra_pec.recebimento_gado r,
                                                                               duvra_pec.item_recebimento_gado ir,
                                                                               duvra_pec.lote_abate_curral lc,
                                                                               duvra_pec.lote_abate l,
                                                                               duvra_pec.ordem_compra_gado o
                                                                         WHERE g.id_recebimento_gado = r.id_recebimento_gado
                                                                           AND r.id_recebimento_gado = ir.id_recebimento_gado
                                                                           AND ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
                                                                           AND lc.id_lote_abate = l.id_lote_abate
                                                                           AND l.data = :data_abate
                                                                           AND r.id_ordem_compra_gado = o.id_ordem_compra_gado
                                                                           AND o.id_linha_producao = :id_linha_producao)
                                                      AND G1.ID_GTA = D1.ID_GTA
                                                      AND G1.desclassificado = 1
                                                      AND G1.MOTIVO_DESCLASSIFICACAO = d.motivo_desclassificacao
                                                      AND M1.SIGLA = G1.MOTIVO_DESCLASSIFICACAO)
                                 GROUP BY m.codigo, m.descricao
                                UNION ALL
                                -- animals of a permit without individual records
                                SELECT m.codigo MOTIVO, m.descricao DESCRICAO, 'SEM_DIA' COLUNA,
                                       (x.quantidade_gta - x.quantidade_dia) QUANTIDADE
                                  FROM (SELECT g.id_gta,
                                               nvl(g.faixa1_m,0) + nvl(g.faixa2_m,0) + nvl(g.faixa3_m,0) + nvl(g.faixa4_m,0) + nvl(g.faixa5_m,0)
                                             + nvl(g.faixa1_f,0) + nvl(g.faixa2_f,0) + nvl(g.faixa3_f,0) + nvl(g.faixa4_f,0) + nvl(g.faixa5_f,0) quantidade_gta,
                                               count(d.id_dia) quantidade_dia
                                          FROM duvra_pec.gta g,
                                               duvra_pec.lote_abate l,
                                               duvra_pec.ordem_compra_gado o,
                                               duvra_pec.dia d
                                         WHERE g.id_lote_abate = l.id_lote_abate
                                           AND l.data = :data_abate
                                           AND o.id_ordem_compra_gado = l.id_ordem_compra_gado
                                           AND o.id_linha_producao = :id_linha_producao
                                           AND g.desclassificado = 0
                                           AND d.id_gta(+) = g.id_gta
                                         GROUP BY g.id_gta, g.faixa1_m, g.faixa2_m, g.faixa3_m, g.faixa4_m, g.faixa5_m,
                                                  g.faixa1_f, g.faixa2_f, g.faixa3_f, g.faixa4_f, g.faixa5_f) x,
                                       duvra_pec.motivo_desclassificacao m
                                 WHERE ((x.quantidade_gta - x.quantidade_dia > 0) and (x.quantidade_dia > 0))
                                   AND m.sigla = 'SB'
                                UNION ALL
                                -- disqualified permits, once per recorded reason
                                SELECT m.codigo MOTIVO, m.descricao DESCRICAO, 'GTA' COLUNA,
                                       nvl(g.faixa1_m,0) + nvl(g.faixa2_m,0) + nvl(g.faixa3_m,0) + nvl(g.faixa4_m,0) + nvl(g.faixa5_m,0)
                                     + nvl(g.faixa1_f,0) + nvl(g.faixa2_f,0) + nvl(g.faixa3_f,0) + nvl(g.faixa4_f,0) + nvl(g.faixa5_f,0) QUANTIDADE
                                  FROM duvra_pec.gta g,
                                       duvra_pec.lote_abate l,
                                       duvra_pec.ordem_compra_gado o,
                                       duvra_pec.historico_anomalia_gta hg,
                                       duvra_pec.motivo_desclassificacao m
                                 WHERE g.id_lote_abate = l.id_lote_abate
                                   AND l.data = :data_abate
                                   AND o.id_ordem_compra_gado = l.id_ordem_compra_gado
                                   AND o.id_linha_producao = :id_linha_producao
                                   AND g.desclassificado = 1
                                   AND hg.id_gta = g.id_gta
                                   AND m.sigla = hg.motivo_desclassificacao
                                UNION ALL
                                -- sanitary slaughters
                                SELECT MS.ID_MOTIVO_ABATE_SANITARIO MOTIVO, MS.DESCRICAO DESCRICAO, 'ABATE SANITARIO' COLUNA,
                                       COUNT(*) QUANTIDADE
                                  FROM DUVRA_PEC.ABATE_SANITARIO AB,
                                       DUVRA_PEC.MOTIVO_ABATE_SANITARIO MS,
                                       DUVRA_PEC.LOTE_ABATE LA,
                                       DUVRA_PEC.REGISTRO_ABATE R,
                                       DUVRA_PEC.ORDEM_COMPRA_GADO O,
                                       DUVRA_PEC.DESTINO_ABATE DA
                                 WHERE MS.ID_MOTIVO_ABATE_SANITARIO = AB.ID_MOTIVO_ABATE_SANITARIO
                                   AND AB.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
                                   AND LA.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                                   AND R.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
                                   AND DA.ID_DESTINO_ABATE = NVL(R.PROCEDENCIA_CURRAL, LA.ID_DESTINO_ABATE)
                                   AND LA.DATA = :DATA_ABATE
                                   AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
                                   AND O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                                 GROUP BY MS.ID_MOTIVO_ABATE_SANITARIO, MS.DESCRICAO) U
                         GROUP BY U.MOTIVO, U.DESCRICAO, U.COLUNA) S
                 GROUP BY S.MOTIVO, S.DESCRICAO) T)
 WHERE qtde > 0
 ORDER BY MOTIVO
