// The roads of the whole game's replay, stage by stage: the goals each plays, and the saves it
// starts from (those the stage before wrote, kept under tests/fixtures/replay/).
#pragma once

#include <vector>

#include "replay/replay_driver.h"

namespace replay_test {

// The save stage `n` (1 to 8) continues from; "" for stage 1, which starts a new game.
inline const char* stage_start(int n) {
  constexpr const char* starts[] = {
      "",         "",         "first_gift", "second_gift", "third_gift", "fourth_gift", "jackpot_slime",
      "champion", "colosseum"};
  return n >= 1 && n <= 8 ? starts[n] : "";
}

// The goals of stage `n`, 1 to 8.
inline std::vector<goal> stage_road(int n) {
  switch (n) {
    case 1:
      return {
          goal::new_game(0),         // the first starter, ボウ
          goal::train(4, 82, 5),     // the weak habitat until ボウ is level 5
          goal::train(8, 83, 1),     // the strong habitat until it has evolved
          goal::save("evolved"),     //
          goal::tournament(10),      // the level-1 tournament and its gift
          goal::save("first_gift"),  //
      };
    case 2:
      return {
          goal::continue_game(),      //
          goal::train(5, 83, 11),     // the level-2 habitat
          goal::take(47),             // ヒバシーラ
          goal::take(28),             // ニコール
          goal::take(92),             // シロマキ
          goal::tournament(3),        // the level-2 tournament and its gift
          goal::save("second_gift"),  //
      };
    case 3:
      return {
          goal::continue_game(),     //
          goal::train(0, 83, 18),    //
          goal::tournament(7),       // the level-3 tournament and its two gifts
          goal::save("third_gift"),  //
      };
    case 4:
      return {
          goal::continue_game(),      //
          goal::train(2, 83, 26),     //
          goal::take(31, 1),          //
          goal::take(71, 2),          //
          goal::take(35, 3),          //
          goal::tournament(11),       // the level-4 tournament, its gift and the colosseum's permission
          goal::save("fourth_gift"),  //
      };
    case 5:
      return {
          goal::continue_game(),                  //
          goal::until_stored(4, 97).fleeing(98),  //
          goal::take(97, 0),  // ぷにょキング to the front, ゼルフレア to the storage
          goal::take(83, 3),  // and back in place of ルビルリ
          goal::train(4, 97, 70).fleeing(98),  //
          goal::save("jackpot_slime"),         //
      };
    case 6:
      return {
          goal::continue_game(),   //
          goal::tournament(6),     // the level-5 tournament, the champion's reveal, battle and defeat
          goal::save("champion"),  //
      };
    case 7:
      return {
          goal::continue_game(),        //
          goal::until_stored(12, 103),  // the colosseum's thirty fights, its victory scene and its reward
          goal::save("colosseum"),      //
      };
    case 8:
      return {
          goal::continue_game(),  //
          goal::final_battle(),   //
      };
  }
  return {};
}

}  // namespace replay_test
