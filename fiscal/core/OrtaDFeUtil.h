#pragma once

// Access keys of the electronic fiscal documents and the field validators of the XML writers.

#include "DFeSSLTypes.h"

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal {

namespace OrtaDFeUtil {

// The 44-character key. ACodigo: -1 or 0 draws a random code; -2 or below gives an all-zero code.
// ASiteAutorizador other than -1 takes position 36 and leaves seven digits to the code.
QString GerarChaveAcesso(int AUF, const QDateTime& ADataEmissao, const QString& ACNPJ, int ASerie,
                         int ANumero, int AtpEmi, int ACodigo, int AModelo = 55, int ASiteAutorizador = -1);
// Random numeric code of the width, drawn from a cryptographic source until it is allowed.
int GerarCodigoDFe(int AnDF, int ADigitos = 8);
bool ValidarCodigoDFe(int AcDF, int AnDF, int ADigitos = 8);
bool GerarDigito(int& Digito, const QString& chave);
bool ValidarChave(const QString& chave);
QString RemoverLiteralChave(const QString& AChave);
QString FormatarChaveAcesso(const QString& AValue);
int ExtrairUFChaveAcesso(const QString& AChave);
QString ExtrairModeloChaveAcesso(const QString& AChave);
int ExtrairSerieChaveAcesso(const QString& AChave);
int ExtrairCodigoChaveAcesso(const QString& AChave);
int ExtrairTipoEmissaoChaveAcesso(const QString& AChave);
int ExtrairDigitoChaveAcesso(const QString& AChave);
QString ExtrairCNPJCPFChaveAcesso(const QString& AChave);
QString FormatarNumeroDocumentoFiscal(const QString& AValue);
QString CalcularHashCSRT(const QString& ACSRT, const QString& AChave);

QString SignatureElement(const QString& URI, bool AddX509Data, const QString& IdSignature = QString(),
                         TSSLDgst Digest = TSSLDgst::dgstSHA1, const QString& IdSignatureValue = QString(),
                         TSSLC14NMode C14NMode = TSSLC14NMode::cmC14N_1_0);
QString EncontrarURI(const QString& AXML, const QString& docElement = QString(),
                     const QString& IdAttr = QString());
bool XmlEstaAssinado(const QString& AXML);
QString ObterDFeXML(const QString& AXML, const QString& Grupo, const QString& NameSpace);
QString ExecutarAjusteTagNro(bool Corrigir, const QString& Nro);

bool ValidarCodigoUF(int Codigo);
bool ValidarUF(const QString& UF);
bool ValidarMunicipio(int Municipio);
int ValidarCodigoPais(int iPais);
bool ValidarCListServ(int cListServ);
bool ValidarMod(int modelo, double versao);
bool ValidarAAMM(const QString& AAMM);
bool ValidarISUF(const QString& ISUF);
bool ValidaRE(const QString& AValue);
bool ValidaDrawback(const QString& AValue);
bool ValidaRECOPI(const QString& AValue);
bool ValidaNVE(const QString& AValue);
bool ValidarNumeros(const QString& s);
bool ValidarCNPJ(const QString& numero);
bool ValidarCPF(const QString& numero);
bool ValidarCNPJouCPF(const QString& numero);
// State registration by the rule of the state abbreviation `UF`; "ISENTO" passes.
bool ValidarIE(const QString& IE, const QString& UF);

} // namespace OrtaDFeUtil

// The text writer's key checks: every non-digit is removed from the key first.
namespace dfeAuxiliar {

bool GerarDigito(int& digito, const QString& chave);
bool ValidarChave(const QString& chave);
bool ValidarAAMM(const QString& AAMM);
bool ValidarCodigoUF(int codigo);
bool ValidarCNPJ(const QString& numero);
bool ValidarCPF(const QString& numero);
bool ValidarNumeros(const QString& s);
int RetornarPosEx(const QString& subStr, const QString& s, int offset = 1);
QString ExtrairModeloChaveAcesso(const QString& chave);
QString ExtrairCNPJCPFChaveAcesso(const QString& chave);
int ExtrairSerieChaveAcesso(const QString& chave);
int ExtrairTipoEmissaoChaveAcesso(const QString& chave);

} // namespace dfeAuxiliar

} // namespace ortaga::fiscal
