# Unity builds: the libraries and the test suites build in batches of
# sources, so the headers every source includes are read once a batch instead
# of once a source (a quarter of the compile time). The sources stay one class
# a file. Sources in one batch share one file scope, so a source whose
# file-local names (an anonymous namespace's, a static's, a file's own alias)
# another source of its target has too builds alone: the registration sources
# (routes, hub rows, start-up steps: all name their tables kRows, kSteps,
# kBindings) by their names, the others listed below. A build error
# "redefinition of '{anonymous}::...'" names a source to add.
option(CLIENT_UNITY_BUILD "Build the libraries and test suites in batches of sources" ON)
set(CLIENT_UNITY_BATCH 16 CACHE STRING "Sources in one batch of a unity build")

set(CLIENT_UNITY_ALONE_PATTERN "(Routes|Rows|Steps)\\.cpp$")
set(CLIENT_UNITY_ALONE
  src/assets/CDownloadManager.cpp
  src/assets/CResourcePreloader.cpp
  src/battle/CBattleController.cpp
  src/battle/CBattleControllerActions.cpp
  src/battle/CBattleControllerHits.cpp
  src/battle/CBattleControllerMessages.cpp
  src/battle/CBattleControllerResultPanel.cpp
  src/battle/CBattleControllerResults.cpp
  src/battle/CBattleControllerScreen.cpp
  src/battle/CBattleSlotHud.cpp
  src/battle/CBattleUnitView.cpp
  src/battle/CBattleUnitViewStatus.cpp
  src/battle/CBundleEffectSpawner.cpp
  src/battle/CItemNoticePanel.cpp
  src/battle/CLineupPanel.cpp
  src/battle/CPinBoard.cpp
  src/battle/figures/CClipTable.cpp
  src/battle/figures/CSceneObjectController.cpp
  src/battle/figures/CSceneObjectControllerPlayback.cpp
  src/core/CClientConfig.cpp
  src/core/CIdleMonitor.cpp
  src/data/CTextManager.cpp
  src/data/CTextTable.cpp
  src/data/tables/CDataTable10.cpp
  src/data/tables/CDataTable12.cpp
  src/data/tables/CDataTable29.cpp
  src/data/tables/CDataTable37.cpp
  src/engine/bundles/AssetReaders.cpp
  src/engine/bundles/LevelLoader.cpp
  src/engine/bundles/Prefab.cpp
  src/engine/bundles/SceneList.cpp
  src/engine/gui/Event.cpp
  src/engine/gui/GUI.cpp
  src/engine/io/FileIO.cpp
  src/engine/io/Resources.cpp
  src/engine/io/TcpSocket.cpp
  src/engine/io/TextAsset.cpp
  src/engine/io/Url.cpp
  src/engine/io/WWW.cpp
  src/engine/media/AnimationClip.cpp
  src/engine/media/AudioClip.cpp
  src/engine/media/Shader.cpp
  src/engine/media/Texture2D.cpp
  src/engine/objects/BehaviourPool.cpp
  src/engine/objects/ClassInfo.cpp
  src/engine/objects/Random.cpp
  src/engine/objects/ResetRegistry.cpp
  src/engine/objects/Time.cpp
  src/engine/objects/World.cpp
  src/engine/objects/WorldSystems.cpp
  src/engine/platform/PlayerPrefs.cpp
  src/engine/platform/Screen.cpp
  src/events/CNoticeSwitches.cpp
  src/features/module19/CModule19Controller.cpp
  src/features/module27/CModule27Controller.cpp
  src/features/module3/CModule3Cmd69List.cpp
  src/guide/CDialogState.cpp
  src/guide/CGuideController.cpp
  src/login/CPanelController.cpp
  src/login/CSceneFlow.cpp
  src/login/CSceneFlowReplies.cpp
  src/net/CNetClient.cpp
  src/net/CNetProtocol.cpp
  src/net/CNetRouteTable.cpp
  src/net/CResultText.cpp
  src/player/CGroupInfo.cpp
  src/player/CGroupInfoRow.cpp
  src/player/CGroupListHandler.cpp
  src/player/CInventory.cpp
  src/player/CItemIconList.cpp
  src/player/CItemMarkLists.cpp
  src/player/CModule35View.cpp
  src/player/CPlayerInfo.cpp
  src/player/CProgressController.cpp
  src/player/CProgressStore.cpp
  src/scenes/CAnimPopupPlayer.cpp
  src/scenes/CHudLabel.cpp
  src/scenes/CSceneActionRelay.cpp
  src/screens/group/CGroupDetailWindow.cpp
  src/screens/inventory/CModule17ItemWindow.cpp
  src/screens/inventory/CSlotListWindow.cpp
  src/screens/items/CItemInfoWindow.cpp
  src/screens/main/CMainWindow.cpp
  src/screens/main/CMainWindowValues.cpp
  src/screens/player/CSessionInfoWindow.cpp
  src/services/CCodePageConverter.cpp
  src/services/CCommonUtilNumbers.cpp
  src/services/CJsonCodec.cpp
  src/toolkit/UIAtlas.cpp
  src/toolkit/UIFont.cpp
  src/tween/CNamedTweenPath.cpp
  src/tween/CTweenEngineControl.cpp
  src/tween/CTweenEngineFollow.cpp
  src/tween/CTweenEngineLaunch.cpp
  src/tween/CTweenPathLoader.cpp
  src/tween/TweenParamTable.cpp
  src/ui/CTextPopup.cpp
  src/widgets/CItemIcon.cpp
  src/widgets/CItemSlot.cpp
  src/widgets/CPrefabSpawner.cpp
  src/widgets/CSlotSelector.cpp
  src/widgets/input/CPageSwipeTracker.cpp
  src/widgets/input/CSwipeTracker.cpp
  tests/battle/BattleActionsTest.cpp
  tests/battle/BattleEntryTest.cpp
  tests/battle/BattleHitsTest.cpp
  tests/battle/BattleResultPanelTest.cpp
  tests/battle/BattleResultsTest.cpp
  tests/battle/ItemNoticePanelTest.cpp
  tests/battle/LayoutGridPanelTest.cpp
  tests/battle/LineupPanelTest.cpp
  tests/battle/Module39IdListTest.cpp
  tests/battle/PinBoardTest.cpp
  tests/battle/RecordedBattleTest.cpp
  tests/battle/figures/PathEditorBaseTest.cpp
  tests/battle/figures/PathToolTest.cpp
  tests/battle/figures/ShaderFxPanelTest.cpp
  tests/engine/CachingTest.cpp
  tests/engine/InvokeCoroutineTest.cpp
  tests/engine/LifecycleTest.cpp
  tests/engine/MessagesTest.cpp
  tests/engine/Texture2DTest.cpp
  tests/sdk/LocalSocialLoginClientTest.cpp
  tests/engine/WWWTest.cpp
  tests/net/ConnectionTest.cpp
  tests/net/DispatcherTest.cpp
  tests/net/EventChannelTest.cpp
  tests/net/NetClientTest.cpp
  tests/net/NetMsgHandlersTest.cpp
  tests/net/NetProtocolTest.cpp
  tests/net/PacketCodecTest.cpp
  tests/net/PacketReaderTest.cpp
  tests/net/PlayerInfoMessageTest.cpp
  tests/player/GroupListHandlerTest.cpp
  tests/player/GroupRowViewTest.cpp
  tests/player/InventoryMessagesTest.cpp
  tests/player/InventoryTest.cpp
  tests/services/CommonUtilUiTest.cpp
  tests/services/RegisterChildComponentsTest.cpp
  tests/widgets/DropTargetBoardTest.cpp
  tests/widgets/ItemPageViewTest.cpp
  tests/widgets/PanelComponentsTest.cpp
  tests/widgets/PixelPressTargetTest.cpp
  tests/widgets/SlotSelectorTest.cpp
  tests/widgets/WalkingFigureTest.cpp
  tests/widgets/input/DragHelpersTest.cpp
  tests/widgets/input/DrawerGestureTest.cpp
)

function(client_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${CLIENT_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${CLIENT_UNITY_BATCH})
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(rel MATCHES "${CLIENT_UNITY_ALONE_PATTERN}" OR rel IN_LIST CLIENT_UNITY_ALONE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
