-- Items of receipts brought in from XML files are marked "S": the fiscal stock counts only unmarked rows.
ALTER TABLE NFCE_DETALHE ADD BLOQUEADO VARCHAR(1);
