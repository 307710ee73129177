-- Restaurant tables (or numbered tabs) and the log of items moved from one table to another.

-- One row per table. A table is free ("L") or occupied ("O") by one open sale, FK_VENDA, and the sales keep
-- their table in VENDAS_MASTER.FK_MESA after they are closed.
CREATE TABLE MESAS (
  CODIGO INTEGER NOT NULL,
  DESCRICAO VARCHAR(50) NOT NULL,
  SITUACAO CHAR(1),
  FK_VENDA INTEGER,
  TOTAL NUMERIC(18,2),
  DATA_ABERTA DATE,
  HORA_ABERTA TIME,
  N_MAX_PESSOA SMALLINT,
  N_PESSOA SMALLINT,
  FK_EMPRESA INTEGER,
  HASH VARCHAR(256),
  -- "S" once the conference of the current occupation was printed
  CM CHAR(1),
  CONSTRAINT PK_MESAS PRIMARY KEY (CODIGO)
);

-- One row per item moved by a transfer, joined to a table by destination and to an item by product.
CREATE TABLE MESAS_TRANSFERENCIAS (
  CODIGO INTEGER NOT NULL,
  FK_MESA_ORIGEM INTEGER,
  FK_MESA_DESTINO INTEGER,
  FK_PRODUTO INTEGER,
  FK_EMPRESA INTEGER,
  DATA DATE,
  HORA TIME,
  QTD NUMERIC(18,3),
  PRECO NUMERIC(18,2),
  OBSERVACAO VARCHAR(100),
  -- the sale line moved (its origin shows on that line only)
  FK_VENDA_DETALHE INTEGER,
  CONSTRAINT PK_MESAS_TRANSFERENCIAS PRIMARY KEY (CODIGO)
);

CREATE DESCENDING INDEX DX_MESAS_CODIGO ON MESAS (CODIGO);
CREATE DESCENDING INDEX DX_MESAS_TRANSFERENCIAS_CODIGO ON MESAS_TRANSFERENCIAS (CODIGO);
CREATE INDEX IX_VENDAS_MASTER_FK_MESA ON VENDAS_MASTER (FK_MESA);
