-- Screens, rights, translations and the action history.
-- New keys are the greatest key plus one (TDados::Numerador): a descending index gives the greatest at
-- once, where the ascending one of the primary key leaves a scan of the whole table.
CREATE DESCENDING INDEX DX_TELAS_CODIGO ON TELAS (CODIGO);
CREATE DESCENDING INDEX DX_TRADUTOR_CODIGO ON TRADUTOR (CODIGO);
CREATE DESCENDING INDEX DX_LOG_MASTER_CODIGO ON LOG_MASTER (CODIGO);
CREATE DESCENDING INDEX DX_LOG_DETALHE_CODIGO ON LOG_DETALHE (CODIGO);
CREATE DESCENDING INDEX DX_MENSAGEM_ZAP_CODIGO ON MENSAGEM_ZAP (CODIGO);
