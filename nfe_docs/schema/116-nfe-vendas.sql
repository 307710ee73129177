-- The sales an NF-e was filled from: one row per sale imported into it, so that every source is kept and a
-- sale is refused by a second live NF-e.

CREATE TABLE NFE_VENDA (
  FK_NFE INTEGER NOT NULL,
  FK_VENDA INTEGER NOT NULL,
  CONSTRAINT PK_NFE_VENDA PRIMARY KEY (FK_NFE, FK_VENDA)
);

CREATE INDEX IX_NFE_VENDA_VENDA ON NFE_VENDA (FK_VENDA);
