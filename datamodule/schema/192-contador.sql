-- The shop's accountants: the month's NF-e package is mailed to them, and in Bahia the first one may read
-- every NF-e (autXML).
CREATE TABLE CONTADOR (
  CODIGO INTEGER NOT NULL,
  NOME VARCHAR(60),
  CNPJ VARCHAR(20),
  CPF VARCHAR(14),
  CRC VARCHAR(20),
  EMAIL VARCHAR(100),
  FONE VARCHAR(20),
  CONSTRAINT PK_CONTADOR PRIMARY KEY (CODIGO)
);
