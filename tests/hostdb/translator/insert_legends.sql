INSERT INTO DUVRA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)
SELECT 4, Z.SIGLA, SUM(Z.QUANTIDADE_TOTAL) QUANTIDADE_TOTAL
  FROM (SELECT X.CODIGO_EMPRESA,
             X.EMPRESA,
             'Serviço de Inspeção Federal - ' || X.LOCALIZACAO SIF,
             TRIM(USER) USUARIO,
             X.SEQUENCIA,
             X.LINHA_PRODUCAO,
             X.CURRAL,
             X.PECUARISTA,
             X.PROPRIEDADE,
             X.CIDADE,
             X.QUANTIDADE_BOI,
             X.QUANTIDADE_VACA,
             (X.QUANTIDADE_BOI + X.QUANTIDADE_VACA) QUANTIDADE_TOTAL,
             X.GTA,
             X.PRIORIDADE,
             X.SIGLA,
             TRIM(X.QTDE_MOTIVO_NC) QTDE_MOTIVO_NC,
             X.DATA_CHEGADA,
             ROW_NUMBER() OVER(PARTITION BY X.SEQUENCIA ORDER BY X.SEQUENCIA, X.PRIORIDADE, X.SIGLA) INDICE_SEQUENCIA,
             :DATA_ABATE P_DATA_ABATE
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
                                     CASE WHEN (NOT (LI.SIF IS NULL)) AND (NOT (LI.LOCAL_PRODUCAO IS NULL))
                                          THEN LI.SIF || ' - ' || LI.LOCAL_PRODUCAO
                                          ELSE E.SIF || ' - ' || NVL(LI.LOCAL_PRODUCAO, (E.CIDADE || '-' || E.UF))
                                     END LOCALIZACAO,
                                     E.SIF,
                                     L.SEQUENCIA,
                                     L.DATA,
                                     L.ID_ORDEM_COMPRA_GADO,
                                     LI.ID_LINHA_PRODUCAO || ' - ' || LI.DESCRICAO LINHA_PRODUCAO,
                                     NVL(NVL(SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 0, 200),
                                             DECODE(O.ID_ENTIDADE_PROPRIETARIO, NULL, A.NOME, NULL)),
                                         SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 0, 200)) PECUARISTA,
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
                                FROM (SELECT x.*,
                                             pr.descricao descricao_propriedade,
                                             ci.descricao||'-'||ci.uf cidade
                                        FROM (SELECT l.id_lote_abate,
                                                     g.id_gta,
                                                     max(r.id_propriedade_rural) id_propriedade_rural,
                                                     to_char(max(r.data_chegada),'dd/mm/yyyy hh24:mi') max_data_chegada
                                                FROM duvra_pec.lote_abate l,
                                                     duvra_pec.lote_abate_curral lc,
                                                     duvra_pec.item_recebimento_gado ir,
                                                     duvra_pec.recebimento_gado r,
                                                     duvra_pec.ordem_compra_gado oc,
                                                     duvra_pec.gta g
                                               WHERE l.id_lote_abate = lc.id_lote_abate
                                                 AND lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                                 AND r.id_recebimento_gado = ir.id_recebimento_gado
                                                 AND oc.id_ordem_compra_gado = r.id_ordem_compra_gado
                                                 AND g.id_recebimento_gado = r.id_recebimento_gado
                                                 AND oc.id_linha_producao = :id_linha_producao
                                                 AND lc.situacao = 'C'
                                                 AND l.data = :DATA_ABATE
                                               GROUP BY l.id_lote_abate, g.id_gta) x,
                                             duvra_pec.propriedade_rural pr,
                                             duvra_fin.cep cep,
                                             duvra_fin.cidade ci
                                       WHERE pr.id_propriedade_rural = x.id_propriedade_rural
                                         AND cep.cep = pr.cep
                                         AND ci.id_cidade = cep.codigo_cidade) recebimento,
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
                                     CASE WHEN (NOT (LI.SIF IS NULL)) AND (NOT (LI.LOCAL_PRODUCAO IS NULL))
                                          THEN LI.SIF || ' - ' || LI.LOCAL_PRODUCAO
                                          ELSE E.SIF || ' - ' || NVL(LI.LOCAL_PRODUCAO, (E.CIDADE || '-' || E.UF))
                                     END LOCALIZACAO,
                                     E.SIF,
                                     L.SEQUENCIA,
                                     L.DATA,
                                     L.ID_ORDEM_COMPRA_GADO,
                                     LI.ID_LINHA_PRODUCAO || ' - ' || LI.DESCRICAO LINHA_PRODUCAO,
                                     NVL(NVL(SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 0, 200),
                                             DECODE(O.ID_ENTIDADE_PROPRIETARIO, NULL, A.NOME, NULL)),
                                         SUBSTR(DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 0, 200)) PECUARISTA,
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
                                FROM (SELECT x.*,
                                             pr.descricao descricao_propriedade,
                                             ci.descricao||'-'||ci.uf cidade
                                        FROM (SELECT l.id_lote_abate,
                                                     g.id_gta,
                                                     max(r.id_propriedade_rural) id_propriedade_rural,
                                                     to_char(max(r.data_chegada),'dd/mm/yyyy hh24:mi') max_data_chegada,
                                                     sum(case when eg.sexo = 'F' then nvl(lc.quantidade,0)+nvl(lc.quantidade_rejeitado,0)+nvl(lc.quantidade_emergencia,0)+nvl(lc.quantidade_morto,0) else 0 end) quantidade_femea,
                                                     sum(case when eg.sexo = 'M' then nvl(lc.quantidade,0)+nvl(lc.quantidade_rejeitado,0)+nvl(lc.quantidade_emergencia,0)+nvl(lc.quantidade_morto,0) else 0 end) quantidade_macho
                                                FROM duvra_pec.lote_abate l,
                                                     duvra_pec.lote_abate_curral lc,
                                                     duvra_pec.item_recebimento_gado ir,
                                                     duvra_pec.recebimento_gado r,
                                                     duvra_pec.ordem_compra_gado oc,
                                                     duvra_pec.gta g,
                                                     duvra_pec.especie_gado eg
                                               WHERE l.id_lote_abate = lc.id_lote_abate
                                                 AND lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                                 AND r.id_recebimento_gado = ir.id_recebimento_gado
                                                 AND oc.id_ordem_compra_gado = r.id_ordem_compra_gado
                                                 AND g.id_recebimento_gado = r.id_recebimento_gado
                                                 AND oc.id_linha_producao = :id_linha_producao
                                                 AND lc.situacao = 'C'
                                                 AND l.data = :DATA_ABATE
                                                 AND ir.id_especie_gado = eg.id_especie_gado
                                               GROUP BY l.id_lote_abate, g.id_gta) x,
                                             duvra_pec.propriedade_rural pr,
                                             duvra_fin.cep cep,
                                             duvra_fin.cidade ci
                                       WHERE pr.id_propriedade_rural = x.id_propriedade_rural
                                         AND cep.cep = pr.cep
                                         AND ci.id_cidade = cep.codigo_cidade) recebimento,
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
                                 AND DA.ID_DESTINO_ABATE = DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(recebimento.ID_GTA, 0, L.ID_LOTE_ABATE)
                             ) X
                       GROUP BY X.ID_LOTE_ABATE, X.CODIGO_EMPRESA, X.EMPRESA, X.LOCALIZACAO, X.SIF, X.SEQUENCIA, X.DATA,
                                X.ID_ORDEM_COMPRA_GADO, X.LINHA_PRODUCAO, X.PECUARISTA, X.PROPRIEDADE, X.ID_PROPRIEDADE_RURAL,
                                X.CIDADE, X.SIGLA, X.ID_DESTINO_ABATE, X.PRIORIDADE, X.DESTINO_ABATE
                     ) X
               WHERE nvl(X.QUANTIDADE_BOI,0) > 0
                  OR nvl(X.QUANTIDADE_VACA,0) > 0
               GROUP BY X.CODIGO_EMPRESA, X.EMPRESA, X.LOCALIZACAO, X.SIF, X.LINHA_PRODUCAO, X.SEQUENCIA, X.PECUARISTA,
                        X.PROPRIEDADE, X.CIDADE, X.GTA, X.CURRAL, X.PRIORIDADE, X.SIGLA, X.QTDE_MOTIVO_NC, X.DATA_CHEGADA
             ) X
     ) Z
GROUP BY Z.SIGLA
