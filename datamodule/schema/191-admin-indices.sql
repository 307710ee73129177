-- Users, companies, languages and label fields.
-- New keys are the greatest key plus one (TDados::Numerador): a descending index gives the greatest at
-- once, where the ascending one of the primary key leaves a scan of the whole table.
CREATE DESCENDING INDEX DX_USUARIOS_CODIGO ON USUARIOS (CODIGO);
CREATE DESCENDING INDEX DX_EMPRESA_CODIGO ON EMPRESA (CODIGO);
CREATE DESCENDING INDEX DX_IDIOMAS_CODIGO ON IDIOMAS (CODIGO);
CREATE DESCENDING INDEX DX_ETIQUETA_CAMPOS_CODIGO ON ETIQUETA_CAMPOS (CODIGO);
