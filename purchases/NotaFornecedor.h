#pragma once

#include "Currency.h"
#include "Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// A supplier's NF-e as a purchase reads it: the fields the staging takes, read with the safe XML parser
// (no network, no document type declaration, no entity expansion, a size limit), and the checks that the
// document is a real one addressed to the company.
namespace ortaga::compras {

using Quantidade4 = Decimal<4>;
using Preco10 = Decimal<10>;

struct ItemNota {
    int nItem = 0;
    QString cProd, cEAN, xProd, NCM, CEST, CFOP, uCom;
    Quantidade4 qCom;
    Preco10 vUnCom;
    Currency vProd, vFrete, vSeg, vOutro, vDesc;
    QString orig, CST, CSOSN;
    Currency vBC, pICMS, vICMS, pRedBC, vBCST, pICMSST, vICMSST;
    QString cstIpi, cstPis, cstCofins;
    Currency vBCIpi, pIPI, vIPI, vBCPis, pPIS, vPIS, vBCCofins, pCOFINS, vCOFINS;
};

struct DuplicataNota {
    QString nDup;
    QDate dVenc;
    Currency vDup;
};

struct NotaFornecedor {
    QString id;     // Id of infNFe: "NFe" + key
    QString versao; // versao of infNFe
    int mod = 0, tpAmb = 0;
    QString serie, nNF;
    QDate dhEmi;
    // Issuer
    QString emitCnpjCpf, xNome, xFant, IE, xLgr, nro, xBairro, xMun, cMun, UF, CEP, fone;
    int CRT = 0;
    QString destCnpjCpf;
    // Recipient (the customer of the company's own sale documents)
    QString destXNome, destIE, destXLgr, destNro, destXBairro, destXMun, destCMun, destUF, destCEP, destFone;
    QTime hEmi, hSaiEnt; // times of dhEmi and dhSaiEnt
    // ICMSTot
    Currency vBC, vICMS, vBCST, vST, vProd, vFrete, vSeg, vDesc, vIPI, vPIS, vCOFINS, vOutro, vNF, vFCP;
    QList<ItemNota> itens;
    QList<DuplicataNota> duplicatas;
    // Authorisation protocol (nfeProc) and signature
    bool temProtocolo = false;
    int cStat = 0;
    QString chNFe, digVal, nProt;
    QString digestValue;
    QString referencia; // URI of the signature's reference
    bool assinaturaValida = false;
    QString erroAssinatura;
    // The certificate that made the signature: whether it chains to the ICP-Brasil authorities installed with
    // the program (at the time of issue), the tax number it names, and why it is not trusted.
    bool certificadoIcp = false;
    QString cnpjCertificado, erroCertificado;
    QString xml; // the document's own text (nfeProc or NFe)

    QString chave() const { return id.mid(3); }
};

// Largest file taken (bytes); a larger one is refused before it is parsed.
constexpr qsizetype kTamanhoMaximoXml = 20 * 1024 * 1024;

// The ICP-Brasil authorities the set-up installs with the program: <program folder>/certs/icp-brasil.
QString pastaAutoridadesIcp();

// Every NF-e of the text (root NFe or nfeProc, or any element holding them), in order, each signature
// checked where it lies in the file and its certificate against `pastaAutoridades`. Throws Erro for a text
// that is too large, not XML, holds a document type declaration or no NF-e.
QList<NotaFornecedor> lerNotasFornecedor(const QByteArray& xml,
                                         const QString& pastaAutoridades = pastaAutoridadesIcp());

// What a check takes besides the document itself.
struct ConferenciaNota {
    bool layout310 = false; // layout 3.10 too (a shop's archive from before 2019), besides 4.00
    // The signing certificate is left to verificarCertificado (a shop that accepts other certificates after
    // a warning); otherwise it is one of the checks.
    bool semCertificado = false;
};

// Why the certificate that signed the document proves nothing about its issuer, or empty: it must chain to
// the ICP-Brasil and name the issuer's CNPJ root (its first 8 digits; a CPF whole).
QString verificarCertificado(const NotaFornecedor& nota);

// The first failing check of a supplier's document for the company of `cnpjEmpresa` (any punctuation), or
// empty: model, layout, authorisation, environment, recipient, and that the signature, its certificate and
// the protocol belong to this very document.
QString verificarNota(const NotaFornecedor& nota, const QString& cnpjEmpresa, const ConferenciaNota& c = {});

// The first failing check of a document the company issued itself (its sale NF-e or NFC-e) for the company
// of `cnpjEmpresa`, or empty: layout, authorisation, production environment, that the signature, its
// certificate and the protocol belong to this very document, and that the issuer is the company.
QString verificarNotaEmitida(const NotaFornecedor& nota, const QString& cnpjEmpresa,
                             const ConferenciaNota& c = {});

// The entry CFOP of a supplier's exit CFOP; empty when the table has none.
QString cfopEntrada(const QString& cfopSaida);

// Digits only.
QString soDigitos(const QString& texto);

// A supplier registered from its document: ISENTO by the issuer's IE as the document states it ("0" a
// contributor with an IE, "1" exempt, "2" none), REGIME_TRIBUTARIO by its CRT ("SIMPLES" for 1, 2 and 4,
// "NORMAL" for 3, empty otherwise).
QString contribuinteDaIe(const QString& ie);
QString regimeDoCrt(int crt);

} // namespace ortaga::compras
