#pragma once

#include "Conexao.h"
#include "EmailEmpresa.h"
#include "Sessao.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

class TDados;

namespace ortaga {

namespace pos {
class TDMImpressao;
class ClienteTEF;
class RecibosVenda;
class OrdensServicoVenda;
} // namespace pos

// What a window is handed when it opens: the connection, who is working (`Sessao`), the data module with
// the settings rows and this computer's terminal row, the company's e-mail settings and the receipt
// printer. The program makes one in main() and passes it down; nothing here is global, so a test makes its
// own around its database.
class Contexto {
public:
    explicit Contexto(TDados& dados);
    ~Contexto();
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;

    TDados& dados() const { return m_dados; }
    Conexao& conexao() const;
    Sessao& sessao() const;
    // This computer's name in VENDAS_TERMINAIS.
    const QString& terminal() const;
    // SMTP settings of the company, read at start.
    const TEmail& email() const;

    // The receipt printer service; the program sets it after the data module (raises when there is none).
    pos::TDMImpressao& impressao() const;
    bool temImpressao() const { return m_impressao != nullptr; }
    void definirImpressao(pos::TDMImpressao* impressao) { m_impressao = impressao; }

    // The TEF client of this computer, handed in by the program at start; none in tests that do not set one.
    pos::ClienteTEF* tef() const { return m_tef; }
    void definirTef(pos::ClienteTEF* cliente) { m_tef = cliente; }

    // What the sale services read of the domains above them, handed in by the program: the sales' fiscal
    // receipts and the service orders sales are brought from (none: no sale has any).
    pos::RecibosVenda* recibosVenda() const { return m_recibosVenda; }
    pos::OrdensServicoVenda* ordensServico() const { return m_ordensServico; }
    void definirServicosVenda(pos::RecibosVenda* recibos, pos::OrdensServicoVenda* ordens) {
        m_recibosVenda = recibos;
        m_ordensServico = ordens;
    }
    // Whether rows of a domain above the users' register point at user `usuario` (sales, notes ...): such a
    // user is never deleted. The program hands in one check per domain that records users.
    using UsuarioReferenciado = std::function<bool(Conexao& conexao, int usuario)>;
    const std::vector<UsuarioReferenciado>& usuarioReferenciado() const { return m_usuarioReferenciado; }
    void definirUsuarioReferenciado(std::vector<UsuarioReferenciado> verificacoes) {
        m_usuarioReferenciado = std::move(verificacoes);
    }

    // The service of a screen family (sale session, catalog, parties ...): made once for this context, at its
    // first use or by the program at start, and kept until the context goes (the last made goes first). A
    // service is made from the context, or from the connection and session, or the connection alone, when
    // that is all it takes.
    template <class S> S& servico() {
        const std::type_index tipo(typeid(S));
        for (auto& [t, s] : m_servicos)
            if (t == tipo)
                return *static_cast<S*>(s.get());
        std::shared_ptr<S> novo;
        if constexpr (std::is_constructible_v<S, Contexto&>)
            novo = std::make_shared<S>(*this);
        else if constexpr (std::is_constructible_v<S, Conexao&, Sessao&>)
            novo = std::make_shared<S>(conexao(), sessao());
        else if constexpr (std::is_constructible_v<S, Conexao&>)
            novo = std::make_shared<S>(conexao());
        else
            novo = std::make_shared<S>();
        S& r = *novo;
        m_servicos.emplace_back(tipo, std::move(novo));
        return r;
    }
    // The service of type S the program (or a test) put in place, or the one already made; none otherwise
    // (nothing is made). For what only the program can make (an interface a higher family implements).
    template <class S> S* servicoDefinido() const {
        const std::type_index tipo(typeid(S));
        for (const auto& [t, s] : m_servicos)
            if (t == tipo)
                return static_cast<S*>(s.get());
        return nullptr;
    }
    // Puts a service made elsewhere (a test's stand-in, one that needs more than the context) in place of the
    // one servico<S>() would make. Only before the first use of S.
    template <class S> void definirServico(std::shared_ptr<S> servico) {
        const std::type_index tipo(typeid(S));
        for (auto& [t, s] : m_servicos)
            if (t == tipo)
                throw std::logic_error("serviço já em uso");
        m_servicos.emplace_back(tipo, std::move(servico));
    }

private:
    TDados& m_dados;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_servicos;
    pos::TDMImpressao* m_impressao = nullptr;
    pos::ClienteTEF* m_tef = nullptr;
    pos::RecibosVenda* m_recibosVenda = nullptr;
    pos::OrdensServicoVenda* m_ordensServico = nullptr;
    std::vector<UsuarioReferenciado> m_usuarioReferenciado;
};

} // namespace ortaga
