-- Stock adjustment entries: one row per correction of one product's real (QTD_A) or fiscal (QTD_F) stock,
-- by hand, from a typed stock in the product form, or from production (TRANSACAO "PRODUTO FABRICADO" with
-- the production entry in FK_FABRICA). The quantity is positive, E_S gives the direction ("E" or "S").

CREATE TABLE ACERTA_ESTOQUE (
  CODIGO INTEGER NOT NULL,
  FKPRODUTO INTEGER,
  DATA DATE,
  E_S VARCHAR(1),
  QTD_A NUMERIC(18,3),
  QTD_F NUMERIC(18,3),
  TRANSACAO VARCHAR(30),
  FK_FABRICA INTEGER,
  CONSTRAINT PK_ACERTA_ESTOQUE PRIMARY KEY (CODIGO)
);

CREATE INDEX IX_ACERTA_ESTOQUE_PRODUTO ON ACERTA_ESTOQUE (FKPRODUTO);
