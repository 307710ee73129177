#pragma once

#include "LivroInventario.h"
#include "uDefault.h"

#include <memory>
#include <vector>

class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Inventário": the current company's fiscal inventory book at a reference date. F3 generates it from the
// fiscal documents (replacing the company's previous book after a confirmation), the quantity column is
// corrected in the grid (the total follows) and Delete removes a line; F4 prints the book with its totals
// per tax situation. F12 goes to the reference date.
class TFrmInventario : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmInventario(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TFrmInventario() override;

    QLineEdit* edtLivro;
    QDateEdit* edtData;
    QLineEdit* edtLocalizar;
    QTableWidget* DBGrid1; // "Código", "Descrição", "Preço Custo", "Qtd", "Total"
    QProgressBar* ProgressBar1;
    QPushButton* btnGerar;
    QPushButton* btnImprimir;

    // F3: false when not confirmed or failed (the previous book stays).
    bool btnGerarClick();
    bool btnImprimirClick();
    void carregarLista();
    // A quantity typed in the grid's "Qtd" column of `linha` (Brazilian or plain decimal text).
    bool alterarQuantidade(int linha, const QString& texto);
    void excluirAtual();
    const std::vector<ortaga::catalogo::LinhaInventario>& linhas() const { return m_linhas; }

private:
    std::unique_ptr<ortaga::catalogo::LivroInventario> m_livro;
    std::vector<ortaga::catalogo::LinhaInventario> m_linhas;
    bool m_carregando = false;
};
