-- A receipt cancelled at the authority whose sale is not reversed yet holds "S": the reversal is finished at
-- the next try or the next start.
ALTER TABLE NFCE_MASTER ADD ESTORNO_PENDENTE VARCHAR(1);
-- Receipts recorded without their environment (the bulk import did so) take it from their document.
UPDATE NFCE_MASTER SET AMBIENTE = IIF(XML CONTAINING '<tpAmb>2</tpAmb>', 1, 0) WHERE AMBIENTE IS NULL AND XML IS NOT NULL;
