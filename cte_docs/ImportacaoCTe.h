#pragma once

#include "Conexao.h"
#include "Lista.h"
#include "Sessao.h"

#include <QString>

// One NF-e into an open road CT-e as a carried document: an NF-e the company issued in the program (found by
// its number) or an NF-e XML file. The NF-e's recipient becomes a CT-e recipient when new; the CT-e takes the
// route from the company to the recipient, the carrier of an issued NF-e, and cargo value, quantity and unit
// summed over its documents. Everything of one import is stored in one transaction, or nothing.
namespace ortaga::cte_docs {

struct ImportacaoNFe {
    bool importado = false;
    QString mensagem; // why nothing was imported
    QString aviso;    // shown, the import going on ("Nota já foi cadastrada!")
};

class ImportacaoCTe {
public:
    ImportacaoCTe(Conexao& conexao, const Sessao& sessao);

    Lista empresas(); // code and RAZAO, by RAZAO

    // The NF-e of that number issued by `empresa`.
    ImportacaoNFe doBanco(int cte, int empresa, int numero);
    // The first NF-e of the file.
    ImportacaoNFe doXml(int cte, const QString& caminho);

private:
    struct Nota;
    ImportacaoNFe gravar(int cte, const Nota& nota);
    Conexao& m_conexao;
    const Sessao& m_sessao; // the context's, followed as it changes
};

} // namespace ortaga::cte_docs
