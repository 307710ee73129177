-- Card acquirers (their fiscal code for the receipt's card group), which the fiscal data may also bring:
-- made here only when the database does not have it yet. Price tables are the catalogue's.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CREDENCIADORA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CREDENCIADORA (CODIGO INTEGER NOT NULL, NOME VARCHAR(50), CNPJ VARCHAR(14), CODIGO_FISCAL VARCHAR(3), CONSTRAINT PK_CREDENCIADORA PRIMARY KEY (CODIGO))'#
END;
