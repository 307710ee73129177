-- The search by part of the description reads candidates by index instead of every product: each product's
-- distinct runs of three characters of its description in capitals, one starting at each character (the last
-- two shorter). A text of three or more characters occurs only in products that hold each of its runs, and one
-- of one or two characters is the start of a run of every product it occurs in, so the search reads the
-- products of the rarest run and checks the whole text on those. Kept by the trigger below in the transaction
-- that changes the product.
CREATE TABLE PRODUTO_TRIGRAMA (
  TRIGRAMA VARCHAR(3) NOT NULL,
  CODIGO INTEGER NOT NULL,
  CONSTRAINT PK_PRODUTO_TRIGRAMA PRIMARY KEY (TRIGRAMA, CODIGO)
);

-- When the runs of the products already in the database were written (once, at the upgrade that made them).
CREATE TABLE PRODUTO_TRIGRAMA_CARGA (
  MOMENTO TIMESTAMP NOT NULL
);

-- Writes (INCLUIR 1) or takes out (INCLUIR 0) the runs of one description. A run that ends in blanks equals
-- the shorter one without them, so each is written once.
CREATE OR ALTER PROCEDURE PRODUTO_TRIGRAMAS (CODIGO INTEGER, TEXTO VARCHAR(8191), INCLUIR SMALLINT)
AS
DECLARE VARIABLE I INTEGER#
DECLARE VARIABLE N INTEGER#
DECLARE VARIABLE T VARCHAR(3)#
BEGIN
  TEXTO = UPPER(TEXTO)#
  N = CHAR_LENGTH(TEXTO)#
  I = 1#
  WHILE (I <= N) DO
  BEGIN
    T = SUBSTRING(TEXTO FROM I FOR 3)#
    IF (INCLUIR = 0) THEN
      DELETE FROM PRODUTO_TRIGRAMA WHERE TRIGRAMA = :T AND CODIGO = :CODIGO#
    ELSE IF (NOT EXISTS (SELECT 1 FROM PRODUTO_TRIGRAMA WHERE TRIGRAMA = :T AND CODIGO = :CODIGO)) THEN
      INSERT INTO PRODUTO_TRIGRAMA (TRIGRAMA, CODIGO) VALUES (:T, :CODIGO)#
    I = I + 1#
  END
END;

-- A product's runs follow its key and description: the old ones out, the new ones in.
CREATE OR ALTER TRIGGER PRODUTO_PESQUISA_PARTE FOR PRODUTO ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.CODIGO = OLD.CODIGO AND NEW.DESCRICAO || 'x' = OLD.DESCRICAO || 'x') THEN
      EXIT#
  IF (NOT INSERTING) THEN
    EXECUTE PROCEDURE PRODUTO_TRIGRAMAS (OLD.CODIGO, OLD.DESCRICAO, 0)#
  IF (NOT DELETING) THEN
    EXECUTE PROCEDURE PRODUTO_TRIGRAMAS (NEW.CODIGO, NEW.DESCRICAO, 1)#
END;

-- The products already in the database, once (a new database has none).
EXECUTE BLOCK AS
DECLARE VARIABLE C INTEGER#
DECLARE VARIABLE D VARCHAR(8191)#
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM PRODUTO_TRIGRAMA_CARGA)) THEN
  BEGIN
    FOR SELECT CODIGO, DESCRICAO FROM PRODUTO INTO :C, :D DO
      EXECUTE PROCEDURE PRODUTO_TRIGRAMAS (:C, :D, 1)#
    INSERT INTO PRODUTO_TRIGRAMA_CARGA (MOMENTO) VALUES (CURRENT_TIMESTAMP)#
  END
END;

-- Each run keeps its product's description beside it, so that one run's products are read in description
-- order from the index and a search stops at its first screen instead of sorting every product of the run.
-- Runs of one and two characters are kept as well: a text that short is a run itself, read the same way.
-- Kept by the procedure below with the runs, and filled by the upgrade for the runs written before.
ALTER TABLE PRODUTO_TRIGRAMA ADD DESCRICAO VARCHAR(100);

CREATE INDEX IX_PRODUTO_TRIGRAMA_DESCRICAO ON PRODUTO_TRIGRAMA (TRIGRAMA, DESCRICAO, CODIGO);

CREATE OR ALTER PROCEDURE PRODUTO_TRIGRAMAS (CODIGO INTEGER, TEXTO VARCHAR(8191), INCLUIR SMALLINT)
AS
DECLARE VARIABLE I INTEGER#
DECLARE VARIABLE L INTEGER#
DECLARE VARIABLE N INTEGER#
DECLARE VARIABLE T VARCHAR(3)#
DECLARE VARIABLE D VARCHAR(100)#
BEGIN
  IF (INCLUIR <> 0) THEN
    D = TEXTO#
  TEXTO = UPPER(TEXTO)#
  N = CHAR_LENGTH(TEXTO)#
  I = 1#
  WHILE (I <= N) DO
  BEGIN
    L = 1#
    WHILE (L <= 3) DO
    BEGIN
      T = SUBSTRING(TEXTO FROM I FOR L)#
      IF (INCLUIR = 0) THEN
        DELETE FROM PRODUTO_TRIGRAMA WHERE TRIGRAMA = :T AND CODIGO = :CODIGO#
      ELSE IF (NOT EXISTS (SELECT 1 FROM PRODUTO_TRIGRAMA WHERE TRIGRAMA = :T AND CODIGO = :CODIGO)) THEN
        INSERT INTO PRODUTO_TRIGRAMA (TRIGRAMA, CODIGO, DESCRICAO) VALUES (:T, :CODIGO, :D)#
      L = L + 1#
    END
    I = I + 1#
  END
END;

-- Which runs the products already held were written for: none for those written before the short runs.
ALTER TABLE PRODUTO_TRIGRAMA_CARGA ADD CURTOS SMALLINT;

-- The short runs of the products already in the database, once.
EXECUTE BLOCK AS
DECLARE VARIABLE C INTEGER#
DECLARE VARIABLE D VARCHAR(8191)#
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM PRODUTO_TRIGRAMA_CARGA WHERE CURTOS = 1)) THEN
  BEGIN
    FOR SELECT CODIGO, DESCRICAO FROM PRODUTO INTO :C, :D DO
      EXECUTE PROCEDURE PRODUTO_TRIGRAMAS (:C, :D, 1)#
    UPDATE PRODUTO_TRIGRAMA_CARGA SET CURTOS = 1#
    IF (ROW_COUNT = 0) THEN
      INSERT INTO PRODUTO_TRIGRAMA_CARGA (MOMENTO, CURTOS) VALUES (CURRENT_TIMESTAMP, 1)#
  END
END;

-- The runs written before they kept the description.
UPDATE PRODUTO_TRIGRAMA T SET T.DESCRICAO = (SELECT P.DESCRICAO FROM PRODUTO P WHERE P.CODIGO = T.CODIGO)
WHERE T.DESCRICAO IS NULL;
