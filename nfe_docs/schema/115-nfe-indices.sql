-- NF-e, their items and references.
-- New keys are the greatest key plus one (TDados::Numerador): a descending index gives the greatest at
-- once, where the ascending one of the primary key leaves a scan of the whole table.
CREATE DESCENDING INDEX DX_NFE_MASTER_CODIGO ON NFE_MASTER (CODIGO);
CREATE DESCENDING INDEX DX_NFE_DETALHE_CODIGO ON NFE_DETALHE (CODIGO);
CREATE DESCENDING INDEX DX_NFE_REFERENCIA_CODIGO ON NFE_REFERENCIA (CODIGO);

-- The document's rows, and the greatest item number among them: an NF-e's items are numbered within it.
CREATE DESCENDING INDEX DX_NFE_DETALHE_ITEM ON NFE_DETALHE (FKNFE, ITEM);
-- One number per company and series: two NF-e of one number would make one access key. A database that holds
-- such NF-e already keeps going without the index (the program names them at start), and an upgrade after
-- they are mended makes it.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UQ_NFE_MASTER_NUMERO') AND
      NOT EXISTS (SELECT 1 FROM NFE_MASTER WHERE NUMERO IS NOT NULL GROUP BY FKEMPRESA, SERIE, NUMERO
                  HAVING COUNT(*) > 1)) THEN
    EXECUTE STATEMENT 'CREATE UNIQUE INDEX UQ_NFE_MASTER_NUMERO ON NFE_MASTER (FKEMPRESA, SERIE, NUMERO)'#
END;
