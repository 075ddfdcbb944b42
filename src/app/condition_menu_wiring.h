#pragma once
// The combination page's condition menu uses windows made after the page:
// the issue picker, the line choice of the right/wrong test, the batch list
// and the desktop's text editor.

namespace tesmira {

class Tf_zh;
class Tf_qh;
class Tf_condchoice;
class Tf_groupfilter;

void wire_condition_menu(Tf_zh& page, Tf_qh& qh, Tf_condchoice& choice, Tf_groupfilter& group);

}  // namespace tesmira
