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
