#pragma once

#include "Conexao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The supplier directory the update service delivers (FORNECEDOR), read-only: the list filtered by state,
// city and the search column, the cities of a state, and the WhatsApp address of a supplier.
namespace ortaga::admin {

struct FornecedorDiretorio {
    int codigo = 0;
    QString nome, cidade, uf, fone, email, site, contato;
};

// Columns: 0 code, 1 name, 2 city, 3 phone, 4 e-mail, 5 site, 6 person in charge.
struct FiltroDiretorio {
    int coluna = 1;
    bool decrescente = false;
    QString texto;
    QString uf, cidade;    // empty: no filter
    bool porParte = false; // names match anywhere
};

// The phone's digits only, after "55"; empty when the phone holds no digit.
QString numeroWhatsapp(const QString& fone);
// The public click-to-chat address for that number (query key "phone").
QUrl urlWhatsapp(const QString& fone);

class DiretorioFornecedores {
public:
    explicit DiretorioFornecedores(const Conexao& conexao) : m_conexao(conexao) {}
    // Every value bound; a code that is no number finds nothing.
    QList<FornecedorDiretorio> listar(const FiltroDiretorio& f);
    // Cities of the state with suppliers, by name.
    QStringList cidades(const QString& uf);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::admin
