#pragma once

// The NF-e that suppliers issued to the company, as the national DF-e distribution delivers them: one
// NFE_MANIFESTO row per key, the recipient's manifestation of each (confirmation or operation not
// recognised) and the download of the full XML of a note. The web services go through the NF-e component
// the caller configured; this service owns the SQL and the transactions.

#include "Conexao.h"
#include "Currency.h"
#include "Erro.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace ortaga::fiscal::nfe {
class TOrtaNFe;
}

namespace ortaga::nfe {

struct LinhaManifesto {
    int codigo = 0;
    QString numero, chave, serie, nome, cnpj, ie, nsu;
    Currency valor;
    QDate entrada, emissao;
    QString situacao; // "P" pending, "M" confirmed, "D" not recognised, "C" purchase made
    bool temXml = false;
};

// The list's columns, in the grid's order.
enum class ColunaManifesto { Entrada, Emissao, Numero, Chave, Cnpj, Nome, Nsu, Valor };

struct FiltroManifesto {
    ColunaManifesto coluna = ColunaManifesto::Entrada;
    bool descendente = true;
    QDate inicio, fim;     // the period of the entry or emission column
    QString texto;         // located on the sort column
    QString situacao;      // empty: every state
    bool porParte = false; // key and name found anywhere, not only as a prefix
};

enum class Manifestacao { Confirmacao, Desconhecimento };

// The company's rows by the filter, ordered by its column; no NF-e component needed.
QList<LinhaManifesto> listaManifesto(const Conexao& conexao, int empresa, const FiltroManifesto& filtro);
// The company's choice of finding key and name anywhere (EMPRESA.PESQUISA_POR_PARTE "S").
bool pesquisaPorParte(const Conexao& conexao, int empresa);

class ErroManifesto : public Erro {
public:
    using Erro::Erro;
};

class ManifestoNFe {
public:
    // `hoje` gives the day a row is received.
    ManifestoNFe(
        Conexao& conexao, fiscal::nfe::TOrtaNFe& nfe, int empresa, int usuario,
        std::function<QDate()> hoje = [] { return QDate::currentDate(); });

    struct Resultado {
        bool processou = false; // documents came (status 138)
        int adicionadas = 0;
        QString mensagem; // the service's reason for status 137
    };

    // Documents after the company's last NSU. Each key not stored yet becomes a "P" row; the company's
    // ULTIMONSU becomes the answer's ultNSU, in the same transaction. Raises ErroManifesto
    // "Retorno:<reason>\nErro:<text>" for any other outcome.
    Resultado consultaLote();
    // The authorised document of one key; "Chave Inválida" when the key is not 44 characters.
    Resultado consultaChave(const QString& chave);
    // Sends the event for the key and returns the row's new state: "M" or "D" when the authority
    // registered it (135, 136) or had it already (573); otherwise raises with the event's reason and the
    // row keeps its state.
    QString manifestar(const QString& chave, Manifestacao tipo);
    // Downloads the authorised NF-e with its protocol and stores it in the row; the stored XML changes
    // only when a full document of that key came.
    QString baixarXml(const QString& chave);
    // True when a purchase has this key; the row then becomes "C".
    bool gerouCompra(const QString& chave);

    QList<LinhaManifesto> lista(const FiltroManifesto& filtro) const;
    // The stored XML of a key (empty when not downloaded).
    QString xml(const QString& chave) const;
    bool pesquisaPorParte() const;
    QString ultimoNsu() const;

    // The two notes added to a failed full-XML download.
    static QString notasDownload();

private:
    struct Empresa {
        QString cnpj, ultimoNsu;
        int uf = 0;
    };
    Empresa empresa() const;
    int guardar(const std::function<bool(int)>& aceita);
    void situacao(const QString& chave, const QString& nova);

    Conexao& m_conexao;
    fiscal::nfe::TOrtaNFe& m_nfe;
    int m_empresa, m_usuario;
    std::function<QDate()> m_hoje;
};

} // namespace ortaga::nfe
