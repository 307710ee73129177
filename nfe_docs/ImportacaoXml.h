#pragma once

#include "Conexao.h"
#include "Sessao.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The bulk import of fiscal XML files, one folder at a time: the company's own NFC-e (model 65) and NF-e
// (model 55) as sale documents, or suppliers' NF-e as finished purchases, of layout 4.00 or 3.10. Each
// document of a file is checked (signature and its ICP-Brasil certificate, authorisation protocol of its own
// key, production environment, issuer or recipient against the company) and recorded in one transaction
// with its customer or supplier and the products the shop does not know yet. A company that accepts other
// certificates (EMPRESA.ACEITA_XML_SEM_ICP) gets a warning line for such a document instead of a refusal.
// A key already recorded is left as it is. Nothing moves stock or money and nothing goes to the authority.
namespace ortaga::nfe {

enum class TipoImportacao { NFCe, NFe, Compra };

// What one file gave.
struct ResultadoArquivo {
    int importadas = 0;  // documents recorded
    int existentes = 0;  // documents whose key was recorded already
    int outroModelo = 0; // documents of another model, passed over
    QStringList erros;   // "<file>|<message>", one per failed document (or for the file)
    QStringList avisos;  // "<file>|<message>": documents recorded although their certificate is not trusted
};

class ImportacaoXml {
public:
    ImportacaoXml(
        Conexao& conexao, const Sessao& sessao, TipoImportacao tipo,
        std::function<QDate()> hoje = [] { return QDate::currentDate(); });

    // The model the import takes: 65 or 55.
    static int modelo(TipoImportacao tipo);
    // The names (without folder) of the folder's files matching "*.*xml", by name; subfolders are not
    // entered.
    static QStringList listarArquivos(const QString& pasta);

    // Imports the file `arquivo` (a name within `pasta`); never raises: failures become error lines.
    ResultadoArquivo importar(const QString& pasta, const QString& arquivo);

private:
    struct Empresa {
        QString cnpj, uf;
        QVariant clientePadrao;
        bool aceitaCertificadoExterno = false; // EMPRESA.ACEITA_XML_SEM_ICP
    };
    Empresa empresa();

    Conexao& m_conexao;
    Sessao m_sessao;
    TipoImportacao m_tipo;
    std::function<QDate()> m_hoje;
};

} // namespace ortaga::nfe
