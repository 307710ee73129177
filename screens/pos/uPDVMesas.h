#pragma once

#include "Contexto.h"
#include "SessaoVenda.h"

#include <QObject>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;
class TfrmDefault;
class TLabelComando;

// What the tables page uses of the sale screen it sits on: the window (its keys, the parent of its dialogs),
// the sale session, the screen's item fields and their panel, and the screen's commands.
struct TelaMesasPDV {
    TfrmDefault* janela = nullptr;
    ortaga::pos::SessaoVenda* venda = nullptr;
    ortaga::pos::ServicoVenda* servicos = nullptr;
    QWidget* painelEntrada = nullptr;
    QLineEdit* produto = nullptr;
    QLineEdit* qtd = nullptr;
    QLineEdit* preco = nullptr;
    std::function<bool()> abaAtiva;      // the tables' tab is shown
    std::function<void(int)> abrirVenda; // the screen shows this sale
    std::function<void()> focoProduto;   // back to the product field
    std::function<ortaga::pos::ContextoVenda()> contexto;
    std::function<int()> cursorItem;                     // the current line of the sale
    std::function<std::optional<QString>()> pedirNumero; // Ctrl+N's table number; nothing when cancelled
};

// The sale screen's tables tab: the tiles of the tables (the arrows select, Enter or a double click
// occupies), the selected table's name and state with its rename bar (Alt+F1), and the items of its sale.
// Ctrl+N opens a table by number, Ctrl+M reads the tables again, Ctrl+B moves a table's sale to another.
// Data comes from pos::Mesas.
class TPaginaMesas : public QObject {
    Q_OBJECT
public:
    TPaginaMesas(TelaMesasPDV tela, ortaga::Contexto& contexto, QWidget* aba);

    // The selected table (0 when none) and its row.
    int mesaAtual() const;
    const ortaga::pos::Mesa* mesaSelecionada() const;
    void Retaurante_abre_mesa();
    void Restaurante_Status_Mesa();
    void ImgOcupadoClick(int linha);
    void imgLivreDblClick(int linha);
    void btnAbrirMesaClick();
    void btnAtualizaMesaClick();
    void btnTransferirMesaClick();
    void AlterarNomeMesa();
    void btnGravarNomeClick();
    void btnCancelarNomeClick();
    // The table's sale `venda` was closed, or cancelled: the table is free again.
    void mesaFechada(int venda);
    void mesaCancelada(int venda);
    // The lines and total of the session's sale.
    void mostrarItens();

    // Its widgets.
    QListWidget* DBCtrlGrid1() const { return m_DBCtrlGrid1; }
    QLabel* DBText3() const { return m_DBText3; }
    QLabel* DBText4() const { return m_DBText4; }
    TLabelComando* Label11() const { return m_Label11; }
    QWidget* Panel26() const { return m_Panel26; }
    QLineEdit* DBEdit1() const { return m_DBEdit1; }
    QPushButton* btnGravar() const { return m_btnGravar; }
    QPushButton* btnCancelar() const { return m_btnCancelar; }
    QWidget* PanelRestaurante() const { return m_PanelRestaurante; }
    QTableWidget* DBGridR() const { return m_DBGridR; }
    QLabel* lblGeral() const { return m_lblGeral; }

private:
    QListWidget* m_DBCtrlGrid1 = nullptr;
    QLabel* m_DBText3 = nullptr;
    QLabel* m_DBText4 = nullptr;
    TLabelComando* m_Label11 = nullptr;
    QWidget* m_Panel26 = nullptr;
    QLineEdit* m_DBEdit1 = nullptr;
    QPushButton* m_btnGravar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QWidget* m_PanelRestaurante = nullptr;
    QTableWidget* m_DBGridR = nullptr;
    QLabel* m_lblGeral = nullptr;
    void montarEntrada();
    void montarNome();
    void montarItens();
    void dispor();
    void ligar();
    void mostrarNomeMesa(bool editando);
    ortaga::pos::Mesas& mesas() const;

    TelaMesasPDV m_tela;
    QList<ortaga::pos::Mesa> qryMesas; // every table, by number
    ortaga::Contexto& m_contexto;
    QWidget* m_aba;
};
