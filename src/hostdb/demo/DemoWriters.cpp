/*
 * Builds the full set of table writers on one admin connection, each with a fixed column list
 * split from a space-separated literal. Constructing the set checks the listed columns against the
 * connection's catalog and prepares the statements, so a missing table or column stops it before
 * these writers insert a row. The lists are a contract with the callers of insert(): values are
 * matched by position alone, so a column added, removed or moved here needs the same change in the
 * calls for that table.
 */
#include "hostdb/demo/DemoWriters.h"

namespace hostdb::demo {

namespace {

// A long list is written as adjacent literals, which the compiler joins without a separator, so
// each piece but the last must end in a space. "SITUACAO " followed by "QUANTIDADE" gives two
// names; without the space they would fuse into SITUACAOQUANTIDADE, and the writer would throw for
// an unknown column. Doubled spaces do no harm, because empty parts are skipped.
QStringList columns(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Members are built in the order of their declaration in the struct, which this list follows. If
// one writer throws, those already built are destroyed and release their statements. The set must
// be destroyed before the connection, since sqlite3_close() refuses to close while statements are
// open.
DemoWriters::DemoWriters(HostAdminConnection& db)
    : empresa(db, QStringLiteral("DUVRA_FIS.EMPRESA"), columns("CODIGO_EMPRESA RAZAO_SOCIAL SIF CIDADE UF LOGOTIPO"))
    , parametros(db, QStringLiteral("DUVRA_PEC.PARAMETROS"), columns("CODIGO_EMPRESA DATA_EMISSAO_RELATORIO"))
    , linhaProducao(db, QStringLiteral("DUVRA_PCP.LINHA_PRODUCAO"),
                    columns("ID_LINHA_PRODUCAO CODIGO_EMPRESA DESCRICAO ATIVA TIPO_PROCESSO SIF LOCAL_PRODUCAO"))
    , entidade(db, QStringLiteral("DUVRA_VEN.ENTIDADE"), columns("ID_ENTIDADE NOME"))
    , cidade(db, QStringLiteral("DUVRA_FIN.CIDADE"), columns("ID_CIDADE DESCRICAO UF"))
    , cep(db, QStringLiteral("DUVRA_FIN.CEP"), columns("CEP CODIGO_CIDADE"))
    , especieGado(db, QStringLiteral("DUVRA_PEC.ESPECIE_GADO"), columns("ID_ESPECIE_GADO DESCRICAO SEXO"))
    , propriedadeRural(db, QStringLiteral("DUVRA_PEC.PROPRIEDADE_RURAL"), columns("ID_PROPRIEDADE_RURAL DESCRICAO CEP"))
    , destinoAbate(db, QStringLiteral("DUVRA_PEC.DESTINO_ABATE"),
                   columns("ID_DESTINO_ABATE SIGLA DESCRICAO PRIORIDADE CLASSIFICACAO_RASTREABILIDADE"))
    , motivoDesclassificacao(db, QStringLiteral("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO"),
                             columns("SIGLA CODIGO DESCRICAO VISIB_CURRAL"))
    , motivoAbateSanitario(db, QStringLiteral("DUVRA_PEC.MOTIVO_ABATE_SANITARIO"),
                           columns("ID_MOTIVO_ABATE_SANITARIO DESCRICAO"))
    , ordemCompraGado(db, QStringLiteral("DUVRA_PEC.ORDEM_COMPRA_GADO"),
                      columns("ID_ORDEM_COMPRA_GADO CODIGO_EMPRESA ID_LINHA_PRODUCAO ID_ENTIDADE_PROPRIETARIO "
                              "ID_ENTIDADE_ACESSOR ID_PROPRIEDADE_RURAL"))
    , loteAbate(db, QStringLiteral("DUVRA_PEC.LOTE_ABATE"),
                columns("ID_LOTE_ABATE ID_ORDEM_COMPRA_GADO DATA SEQUENCIA ID_DESTINO_ABATE ID_ENTIDADE_PECUARISTA"))
    , recebimentoGado(db, QStringLiteral("DUVRA_PEC.RECEBIMENTO_GADO"),
                      columns("ID_RECEBIMENTO_GADO ID_ORDEM_COMPRA_GADO ID_PROPRIEDADE_RURAL DATA_CHEGADA "
                              "PLACA_CAMINHAO UF_PLACA"))
    , itemRecebimentoGado(db, QStringLiteral("DUVRA_PEC.ITEM_RECEBIMENTO_GADO"),
                          columns("ID_ITEM_RECEBIMENTO_GADO ID_RECEBIMENTO_GADO ID_ESPECIE_GADO QUANTIDADE"))
    , loteAbateCurral(db, QStringLiteral("DUVRA_PEC.LOTE_ABATE_CURRAL"),
                      columns("ID_LOTE_ABATE_CURRAL ID_LOTE_ABATE ID_ITEM_RECEBIMENTO_GADO CURRAL SITUACAO "
                              "QUANTIDADE QUANTIDADE_REJEITADO QUANTIDADE_EMERGENCIA QUANTIDADE_MORTO"))
    , gta(db, QStringLiteral("DUVRA_PEC.GTA"),
          columns("ID_GTA ID_RECEBIMENTO_GADO ID_LOTE_ABATE NUMERO_GTA SERIE DESCLASSIFICADO MOTIVO_DESCLASSIFICACAO "
                  "FAIXA1_M FAIXA2_M FAIXA3_M FAIXA4_M FAIXA5_M FAIXA1_F FAIXA2_F FAIXA3_F FAIXA4_F FAIXA5_F"))
    , dia(db, QStringLiteral("DUVRA_PEC.DIA"), columns("ID_DIA ID_GTA SEXO DESCLASSIFICADO MOTIVO_DESCLASSIFICACAO"))
    , historicoAnomaliaDia(
          db, QStringLiteral("DUVRA_PEC.HISTORICO_ANOMALIA_DIA"),
          columns("ID_HISTORICO_ANOMALIA_DIA ID_DIA MOTIVO_DESCLASSIFICACAO PROCEDENCIA DATA_OCORRENCIA"))
    , historicoAnomaliaGta(
          db, QStringLiteral("DUVRA_PEC.HISTORICO_ANOMALIA_GTA"),
          columns("ID_HISTORICO_ANOMALIA_GTA ID_GTA MOTIVO_DESCLASSIFICACAO PROCEDENCIA DATA_OCORRENCIA"))
    , registroAbate(db, QStringLiteral("DUVRA_PEC.REGISTRO_ABATE"),
                    columns("ID_REGISTRO_ABATE ID_LOTE_ABATE PROCEDENCIA_CURRAL"))
    , abateSanitario(db, QStringLiteral("DUVRA_PEC.ABATE_SANITARIO"),
                     columns("ID_ABATE_SANITARIO ID_LOTE_ABATE ID_MOTIVO_ABATE_SANITARIO"))
{}

} // namespace hostdb::demo
