-- Sales, their lines and payments, and the cash-register movements.
-- New keys are the greatest key plus one (TDados::Numerador): a descending index gives the greatest at
-- once, where the ascending one of the primary key leaves a scan of the whole table.
CREATE DESCENDING INDEX DX_VENDAS_MASTER_CODIGO ON VENDAS_MASTER (CODIGO);
CREATE DESCENDING INDEX DX_VENDAS_DETALHE_CODIGO ON VENDAS_DETALHE (CODIGO);
CREATE DESCENDING INDEX DX_VENDAS_FPG_CODIGO ON VENDAS_FPG (CODIGO);
CREATE DESCENDING INDEX DX_CONTAS_MOVIMENTO_CODIGO ON CONTAS_MOVIMENTO (CODIGO);
-- The greatest shift number, read at every register opening.
CREATE DESCENDING INDEX DX_CONTAS_MOVIMENTO_LOTE ON CONTAS_MOVIMENTO (LOTE);
