-- NF-e, their items and references.
-- New keys are the greatest key plus one (TDados::Numerador): a descending index gives the greatest at
-- once, where the ascending one of the primary key leaves a scan of the whole table.
CREATE DESCENDING INDEX DX_NFE_MASTER_CODIGO ON NFE_MASTER (CODIGO);
CREATE DESCENDING INDEX DX_NFE_DETALHE_CODIGO ON NFE_DETALHE (CODIGO);
CREATE DESCENDING INDEX DX_NFE_REFERENCIA_CODIGO ON NFE_REFERENCIA (CODIGO);

-- The document's rows, and the greatest item number among them: an NF-e's items are numbered within it.
CREATE DESCENDING INDEX DX_NFE_DETALHE_ITEM ON NFE_DETALHE (FKNFE, ITEM);
