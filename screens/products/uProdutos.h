#pragma once

#include "Contexto.h"
#include "ListaProdutos.h"
#include "Permissoes.h"
#include "Telas.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QGroupBox;
class QTabBar;
class QTabWidget;
class QTableView;
class QTimer;

namespace ortaga::produtos {
class ModeloProdutos;
}

// "Produtos": the company's products with the live search on the chosen column (also the sort column, a
// second click reverses it), the status tabs and the group filter; the minimum-stock dot; new, alter,
// duplicate, delete, refresh of the row digests, and the product spreadsheet's export and import with their
// log and progress on the page "Importação".
class TfrmProdutos : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProdutos(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                          const ortaga::forms::Abertura& abertura = {});
    ~TfrmProdutos() override;

    void localiza();
    void tituloClick(int coluna);
    int idx() const { return m_idx; }
    QList<ortaga::catalogo::LinhaProduto> linhas() const;
    // Row of the list that is current (-1: none).
    int linhaAtual() const;
    void irParaCodigo(int codigo);

    void bbNovoClick();
    void bbAlterarClick();
    void btnDuplicarClick();
    void btnExcluirClick();
    void btnAtualizarClick();
    // The printed listing "LISTAGEM DE PRODUTOS" of what the list shows without its search text.
    void btnImpClick();
    void btnExportarClick();
    void btnImportarClick();
    void btnLimparClick();

    QPushButton* bbNovo;
    QPushButton* bbAlterar;
    QPushButton* btnDuplicar;
    QPushButton* btnAtualizar;
    QPushButton* btnExcluir;
    QPushButton* btnImp;
    QPushButton* btnExportar;
    QPushButton* btnImportar;
    QGroupBox* GroupBox1;
    QLineEdit* edtLoc;
    QComboBox* DbLkGrupo;
    QPushButton* btnLimpar;
    QTabBar* TabSet2;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QTableView* DBGrid1;
    QPlainTextEdit* Memo1;
    QProgressBar* ProgressBar1;
    QLabel* lblItem;
    QLabel* lblTotal;

    // Milliseconds without a keystroke after which the rows of a search that fill the first page are counted.
    int pausaContagem = 300;

    bool bExporta = false;
    bool bImporta = false;
    bool bCancela = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The spreadsheet the user picks to write (`salvar`) or read; null: cancelled.
    QString escolherArquivo(bool salvar);
    void pesquisar();
    // The count of a search whose first rows fill the grid's first read, run once typing pauses.
    void prepararContagem();
    void estadoBotoes();
    void ocupado(bool sim, const QString& pagina);
    // The page "Importação" shown (with `titulo`) or hidden.
    void mostrarLog(bool mostrar, const QString& titulo = QString());
    void registrar(const QString& linha);
    void progresso(int posicao, int maximo);
    void paginaMudou();
    void fimDaOperacao();

    ortaga::Contexto& m_contexto;
    ortaga::catalogo::ListaProdutos& m_lista;
    ortaga::catalogo::EmpresaLista m_empresa;
    ortaga::Direitos m_direitos;
    ortaga::produtos::ModeloProdutos* m_modelo;
    QTimer* m_contagem = nullptr;
    int m_idx = 3;
    QString m_ordem; // " ASC", " DESC" or empty before the first title click: what the next click toggles
    bool m_decrescente = false; // the list's own direction
    bool m_mostrado = false;
    bool m_fecharAoTerminar = false;
};
