-- The stored summary of one shift (LOTE) of one user: FLAG "A" a computed line, "B" the cash counted at the
-- closing (one per shift and user, kept as money out so that the cash balance is counted less expected).
CREATE TABLE RESUMO_CAIXA (
  CODIGO INTEGER NOT NULL,
  LOTE INTEGER,
  USUARIO INTEGER,
  CAIXA INTEGER,
  FPG INTEGER,
  DATA_HORA TIMESTAMP,
  HISTORICO VARCHAR(100),
  ENTRADA NUMERIC(18,4) DEFAULT 0,
  SAIDA NUMERIC(18,4) DEFAULT 0,
  TIPO CHAR(1),
  FLAG CHAR(1),
  FKEMPRESA INTEGER,
  CONSTRAINT PK_RESUMO_CAIXA PRIMARY KEY (CODIGO)
);

CREATE INDEX IX_RESUMO_CAIXA_LOTE ON RESUMO_CAIXA (LOTE, USUARIO);
