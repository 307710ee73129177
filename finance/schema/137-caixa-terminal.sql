-- The terminal (VENDAS_TERMINAIS.NOME) that opened the register's shift: another terminal of the same user
-- does not go on with that shift without asking.
ALTER TABLE CONTAS ADD TERMINAL_ABERTURA VARCHAR(35);
