-- Movements of one opening of a cash register: the opening amount, supplies and withdrawals. LOTE is the
-- opening batch (CONTAS.LOTE while the register is open), FKVENDA a sale whose money passed through it.
CREATE TABLE CONTAS_MOVIMENTO (
  CODIGO INTEGER NOT NULL,
  ID_CONTA_CAIXA INTEGER,
  DATA DATE,
  HORA TIME,
  FKVENDA INTEGER,
  LOTE INTEGER,
  ID_USUARIO INTEGER,
  HISTORICO VARCHAR(100),
  ENTRADA NUMERIC(18,2) DEFAULT 0,
  SAIDA NUMERIC(18,2) DEFAULT 0,
  CONSTRAINT PK_CONTAS_MOVIMENTO PRIMARY KEY (CODIGO)
);

CREATE INDEX IX_CONTAS_MOVIMENTO_LOTE ON CONTAS_MOVIMENTO (ID_CONTA_CAIXA, LOTE);
CREATE INDEX IX_VENDAS_MASTER_ABERTA ON VENDAS_MASTER (FK_USUARIO, SITUACAO, TELA);

-- Shift numbers (LOTE) of the register openings: one sequence for the whole database, so that two terminals
-- opening at the same moment never share a number.
CREATE SEQUENCE GEN_CONTAS_MOVIMENTO_LOTE;

-- In a sale's row, the part of the sale paid by exchange of goods. SALDO is read by the daily report.
ALTER TABLE CONTAS_MOVIMENTO ADD TROCA NUMERIC(18,2) DEFAULT 0;
ALTER TABLE CONTAS_MOVIMENTO ADD SALDO NUMERIC(18,2);
