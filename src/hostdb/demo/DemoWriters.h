#pragma once

#include "hostdb/demo/DemoTableWriter.h"

namespace hostdb::demo {

// One prepared insert per host table the demo fills, with the columns in the order the
// generator passes its values.
struct DemoWriters {
    explicit DemoWriters(HostAdminConnection& db);

    DemoTableWriter empresa;
    DemoTableWriter parametros;
    DemoTableWriter linhaProducao;
    DemoTableWriter entidade;
    DemoTableWriter cidade;
    DemoTableWriter cep;
    DemoTableWriter especieGado;
    DemoTableWriter propriedadeRural;
    DemoTableWriter destinoAbate;
    DemoTableWriter motivoDesclassificacao;
    DemoTableWriter motivoAbateSanitario;
    DemoTableWriter ordemCompraGado;
    DemoTableWriter loteAbate;
    DemoTableWriter recebimentoGado;
    DemoTableWriter itemRecebimentoGado;
    DemoTableWriter loteAbateCurral;
    DemoTableWriter gta;
    DemoTableWriter dia;
    DemoTableWriter historicoAnomaliaDia;
    DemoTableWriter historicoAnomaliaGta;
    DemoTableWriter registroAbate;
    DemoTableWriter abateSanitario;
};

} // namespace hostdb::demo
