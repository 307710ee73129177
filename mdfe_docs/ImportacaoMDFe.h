#pragma once

#include "Conexao.h"
#include "Lista.h"
#include "Sessao.h"
#include "Transporte.h"

#include <QString>

#include <functional>
#include <optional>

namespace ortaga::fiscal::nfe {
class TNFe;
}

// One carried document into an open manifest: an authorised NF-e or CT-e of the program's database (found by
// its number and company) or of an XML file. The document's recipient is registered when new, the manifest
// takes its route and cargo data from the document, and its totals cover every document row afterwards.
namespace ortaga::mdfe {

enum class TipoDocumento { CTe, NFe };

struct Importacao {
    bool importado = false;
    QString mensagem; // why nothing was imported
};

// An 11-digit CPF or 14-digit CNPJ with its punctuation; empty for any other length.
QString formatarCnpjCpf(const QString& digitos);

// An NF-e read from a file goes into a transport document only with its authorisation protocol (100, or 150
// authorised late).
bool notaAutorizada(const fiscal::nfe::TNFe& nfe);
// "Arquivo Inválido!" and, on a line of its own, why the file does not read as XML (cut short, nested too
// deep, an encoding not accepted), when the reader says.
QString arquivoInvalido(const QString& caminho);

class ImportacaoMDFe {
public:
    // `cadastros` may be null: every import then says the CT-e registers are missing.
    ImportacaoMDFe(Conexao& conexao, const Sessao& sessao, CadastrosTransporte* cadastros);

    Lista empresas(); // code and RAZAO, by RAZAO

    Importacao doBanco(int manifesto, TipoDocumento tipo, int empresa, int numero);
    Importacao doXml(int manifesto, TipoDocumento tipo, const QString& caminho);

private:
    // The recipient of that CNPJ text, registered when there is none.
    Destinatario registrarDestinatario(const Destinatario& dados, int empresa);
    struct Rota {
        int transportador = 0;
        QString ufInicio, ufFim;
        int origem = 0, destino = 0;
        QString tipoMdfe;
        int qtd = 0;
        bool cargaPropria = false;
    };
    // Why the document (of type "NFE" or "CTE") cannot go into the manifest; none when it can.
    std::optional<QString> recusa(int manifesto, const QString& chave, const QString& tipoMdfe);
    // Runs the steps in one transaction, rolled back when they leave `resultado` not imported.
    void emTransacaoRecusavel(Importacao& resultado, const std::function<void()>& passos);
    // The route, the document row and the totals, in one transaction; refuses a key already in the manifest.
    Importacao gravar(int manifesto, const Rota& rota, const QString& chave, int numero, int destinatario,
                      Currency valor, Currency peso);

    Conexao& m_conexao;
    Sessao m_sessao;
    CadastrosTransporte* m_cadastros;
};

} // namespace ortaga::mdfe
