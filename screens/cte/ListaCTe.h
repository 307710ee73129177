#pragma once

#include "uListaFiscal.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;

namespace ortaga::cte_docs {
class TdmCTe;
}

// What the CT-e lists (road and OS) share: the data module (the program's, else the window's own with its
// status window), the command bar on its keys, the key line, the voiding page and the correction letter's
// fields, the WhatsApp sending and the rights. The concrete list builds them in its own order and lays them
// out.
class TfrmListaCTe : public TfrmListaFiscal {
    Q_OBJECT
public:
    ~TfrmListaCTe() override;

    QLineEdit* edtChave = nullptr;
    QPushButton* btnEnviar = nullptr; // hidden; F11

    // The page of the voiding and of the correction letter, hidden until asked for.
    QStackedWidget* utilitarios = nullptr;
    QWidget* pagInutilizar = nullptr;
    QLineEdit* edtAno = nullptr;
    QLineEdit* edtModelo = nullptr;
    QLineEdit* edtSerie = nullptr;
    QLineEdit* edtNumInicial = nullptr;
    QLineEdit* edtNumFinal = nullptr;
    QLineEdit* edtJustificativa = nullptr;
    QPushButton* btnEnviarInutilizacao = nullptr;
    QPushButton* btnFecharInutilizacao = nullptr;
    QWidget* pagCorrecao = nullptr;
    QLineEdit* edtGrupo = nullptr;
    QLineEdit* edtCampo = nullptr;
    QLineEdit* edtValor = nullptr;
    QPushButton* btnEnviarCorrecao = nullptr;
    QPushButton* btnFecharCorrecao = nullptr;

    ortaga::cte_docs::TdmCTe& dm() { return *m_dm; }
    virtual void btnEnviarInutilizacaoClick() = 0;

protected:
    TfrmListaCTe(ortaga::Contexto& contexto, const QStringList& titulos, QWidget* parent);

    // The program's data module, else one of this window's own, named `nome` and titled `titulo`, with the
    // status window following the component's steps.
    void usarModulo(const char* nome, const QString& titulo);
    // The commands in a row, each on its key (0: none).
    QHBoxLayout* barraComandos(std::initializer_list<std::pair<QPushButton*, int>> comandos);
    // "CHAVE CT-e:" and the key of the current row.
    QHBoxLayout* linhaChave();
    // The stacked pages with the voiding one (`titulo`): year (read-only when `anoFixo`), model (read-only),
    // series, first and last number and the justification, "Enviar" and "Fechar".
    void montarInutilizacao(const QString& titulo, bool anoFixo);
    // The correction's group, field and value on `pagina` (XML names keep their case).
    void camposCorrecao(QWidget* pagina);
    // The voiding page for model `modelo` of series `serie`, this year, with the usual justification.
    void abrirInutilizacao(const QString& modelo, const QString& serie);
    // A double click alters the row; moving shows its key and runs `aoMudar` when given.
    void ligarGrade(const std::function<void()>& alterar, const std::function<QString()>& chave,
                    const std::function<void()>& aoMudar = {});
    // Runs `acao` guarded as `numero` and closes the status window; when it ran, tells `aviso()` when given.
    // False when it raised.
    bool executar(int numero, const std::function<void()>& acao, const std::function<QString()>& aviso = {});
    // "Enviar" of the voiding page: `inutilizar(ano, série, inicial, final, justificativa)` guarded as
    // `numero`, the button disabled meanwhile; when it ran, `sucesso` and the page closes.
    void enviarInutilizacao(int numero, const QString& sucesso,
                            const std::function<void(int, int, int, int, const QString&)>& inutilizar);
    // Asks the WhatsApp number and queues the DACTE with `enfileirar` (guarded as `numero`).
    void enviarWhatsApp(int numero, const std::function<void(const QString&)>& enfileirar);
    // The printout of the component's event request (after a registered event) or of its last voiding, in
    // the report preview, guarded as `numero`.
    void imprimirEvento(int numero);
    void imprimirInutilizacao(int numero);

    bool pode(bool direito) const;

    // The period, sort column, direction and search typed into `f`; false, after telling the user, when a
    // date is invalid.
    template <class Filtro> bool lerFiltro(Filtro& f) const {
        if (!periodo(f.de, f.ate))
            return false;
        f.coluna = idx;
        f.texto = edtPesquisa->text();
        f.decrescente = descendente;
        return true;
    }
    // Shows `linhas` as `textos` gives them (the total right-aligned), keeping the row of `anterior`; the key
    // is cleared when none shows.
    template <class Linha, class Textos>
    void mostrarLinhas(const QList<Linha>& linhas, int anterior, Textos textos) {
        QList<QStringList> t;
        QList<int> codigos;
        for (const Linha& l : linhas) {
            t << textos(l);
            codigos << l.codigo;
        }
        if (!preencher(t, codigos, anterior, 4))
            edtChave->clear();
    }

    ortaga::cte_docs::TdmCTe* m_dm = nullptr;
    int m_cteCarta = 0;

private:
    std::unique_ptr<ortaga::cte_docs::TdmCTe> m_proprio;
};
