select data_emissao_relatorio
  from duvra_pec.parametros
  where codigo_empresa = :codigo_empresa
