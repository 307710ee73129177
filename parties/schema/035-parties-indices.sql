-- People, their contacts, the sellers, the carriers and their drivers.
-- New keys are the greatest key plus one (TDados::Numerador): a descending index gives the greatest at
-- once, where the ascending one of the primary key leaves a scan of the whole table.
CREATE DESCENDING INDEX DX_PESSOA_CODIGO ON PESSOA (CODIGO);
CREATE DESCENDING INDEX DX_PESSOA_CONTATO_CODIGO ON PESSOA_CONTATO (CODIGO);
CREATE DESCENDING INDEX DX_VENDEDORES_CODIGO ON VENDEDORES (CODIGO);
CREATE DESCENDING INDEX DX_TRANSPORTADORA_CODIGO ON TRANSPORTADORA (CODIGO);
CREATE DESCENDING INDEX DX_TRANSP_MOTORISTA_CODIGO ON TRANSPORTADORA_MOTORISTA (CODIGO);
