-- Purchases, their items and grid lines.
-- New keys are the greatest key plus one (TDados::Numerador): a descending index gives the greatest at
-- once, where the ascending one of the primary key leaves a scan of the whole table.
CREATE DESCENDING INDEX DX_COMPRA_ID ON COMPRA (ID);
CREATE DESCENDING INDEX DX_COMPRA_ITENS_ID ON COMPRA_ITENS (ID);
CREATE DESCENDING INDEX DX_COMPRA_GRADE_CODIGO ON COMPRA_GRADE (CODIGO);

-- The document's rows, and the greatest item number among them: a purchase's items are numbered within it.
CREATE DESCENDING INDEX DX_COMPRA_ITENS_ITEM ON COMPRA_ITENS (FK_COMPRA, ITEM);
